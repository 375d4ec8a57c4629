// JPopupView: a pop-up menu control. Closed it shows the selected item and
// an arrow; a press opens a menu window over it with the selected item's
// row over the control's text, and the release picks the item under it.
#pragma once

#include <cstdint>

#include "views/item_adapter.h"
#include "views/text_layout.h"
#include "views/view.h"

// Filled by JStartControls.
extern JViewClass JPopupView;

// Called when the user picks another item, after `selected` is stored.
using JPopupAction = void (*)(JView* popup, std::int16_t index);

// Frees the old items, makes one per text, measures them and selects item 0.
// The view keeps its size: fit it afterwards.
void JSetPopupItems(JView* popup, std::uint16_t count, const char* const* texts);
// Stores the selection without calling the action.
void JSetPopupSelection(JView* popup, std::int16_t index);
std::int16_t JPopupSelection(const JView* popup);
// The item's text, or null when the index is not below the count.
const char* JPopupItemText(JView* popup, std::int16_t index);
void JSetPopupAction(JView* popup, JPopupAction action);
// Frees the items first.
void JSetPopupAdapter(JView* popup, const JItemAdapter& adapter);
void JSetPopupJustification(JView* popup, JJustification justification);
// The open menu's window, or null while the menu is closed.
struct JWindow;
JWindow* JPopupMenuWindow(const JView* popup);
