// The standard Edit menu: Cut, Copy and Paste items whose actions go to the
// edit target, the text field being edited (none at start).
#pragma once

#include <cstdint>

#include "core/menus.h"

// The items as JInstallEditMenu and JSetEditItems take them, and the codes
// the edit target receives.
inline constexpr std::uint16_t kEditCut = 1;
inline constexpr std::uint16_t kEditCopy = 2;
inline constexpr std::uint16_t kEditPaste = 4;
inline constexpr std::uint16_t kEditAll = kEditCut | kEditCopy | kEditPaste;
inline constexpr std::uint16_t kEditTargetBegins = 8;
inline constexpr std::uint16_t kEditTargetEnds = 16;

using JEditFunction = void (*)(void* userData, std::uint16_t code);

struct JEditTarget {
    JEditFunction function; // null: no target
    void* userData;
};

// Frees the standard items made before; then, unless `items` is 0 or there
// is no current bar, makes the items it names (disabled) at the start of the
// bar's Edit menu, creating that menu right after File when there is none.
void JInstallEditMenu(std::uint16_t items);

// Enables each standard item named in `items` and disables the others;
// remembers `items` for JEditItems.
void JSetEditItems(std::uint16_t items);
std::uint16_t JEditItems();

// Tells the current target kEditTargetEnds, stores it into `old` when given,
// installs `target` (none when it is null or has no function, which also
// disables the items) and tells it kEditTargetBegins.
void JSetEditTarget(const JEditTarget* target, JEditTarget* old);

// True when `item` is the current Cut, Copy or Paste item.
bool JIsEditItem(const JMenuItem* item);

// Called when an item is freed, so that no standard item outlives its record.
void JForgetEditItem(const JMenuItem* item);
