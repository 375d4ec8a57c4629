// The pop-up menu's record, shared by the closed control and its open menu.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/timers.h"
#include "views/item_adapter.h"
#include "views/text_layout.h"
#include "views/view.h"

struct JWindow;
using JPopupAction = void (*)(JView* popup, std::int16_t index);

// How the open menu is used. A press on the control opens it Pressing; a
// drag beyond the platform's drag distance makes it Dragging, whose release
// picks. A release without such a drag leaves it Open (as does a key): then
// a click picks, a click elsewhere or Escape closes it, and the keys move
// its highlight.
enum class JPopupMenuUse : std::uint8_t { Pressing, Dragging, Open };

struct JPopupRecord {
    std::uint16_t itemCount = 0;
    void** items = nullptr;
    std::int16_t maxItemWidth = 0, maxItemHeight = 0;
    std::int16_t listHeight = 1;
    std::int16_t arrowWidth = 0;
    std::int16_t* itemWidths = nullptr;
    std::int16_t selected = 0;
    JPoint arrow[3] = {};
    JJustification justification = JJustification::Left;
    JItemAdapter adapter{};
    JPopupAction action = nullptr;
    std::int16_t* tops = nullptr; // itemCount + 1 row tops from one row gap, a row gap between rows
    // While the menu is open.
    JWindow* menu = nullptr;
    JPopupMenuUse use = JPopupMenuUse::Open;
    JPoint pressedAt = {}; // menu-local, where the press that opened it was
    std::int16_t wantedLeft = 0, wantedTop = 0; // where the menu was asked to go
    std::int16_t wantedRowTop = 0; // where the selected row was to lie
    bool scrolls = false;
    std::int16_t scroll = 0;
    int highlighted = 0;
    JTimerTask* scrollTask = nullptr;
};

JPopupRecord* JPopupOf(const JView* view);

// The mouseDown of the class: opens the menu under the press.
void JOpenPopupMenu(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y);
// Opens the menu with no press: it stays open for the keys or a click.
void JOpenPopupMenuByKey(JView* view);
// Closes the open menu, if any, without picking.
void JClosePopupMenu(JView* view);
