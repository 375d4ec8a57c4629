/*
 * Keeps the standard edit items in the menu bar and routes a chosen item to whichever target is
 * installed. Each item carries its code as user data, and SendToTarget hands that code to the
 * target's function. Items and target are set independently; they meet in the standardItems slots,
 * through which removing the target disables the items.
 */
#include "core/edit_menu.h"

#include <cstdint>
#include <iterator>

#include "core/menu_model.h"

namespace {

struct StandardItem {
    std::uint16_t code;
    const char* encoded; // shortcut, mnemonic, text
};

// In the order they are put at the start of the menu, so that they end up
// as Cut, Copy, Paste.
constexpr StandardItem kStandardItems[] = {
    {kEditPaste, "VPPaste"},
    {kEditCopy, "CCCopy"},
    {kEditCut, "XTCut"},
};
constexpr const char kEditMenuText[] = "EEdit";
constexpr const char kFileMenuTitle[] = "File";

// Indexed like kStandardItems.
JMenuItem* standardItems[3] = {};
JEditTarget target{};
std::uint16_t editBits = 0;

// The item's user data is its code.
void SendToTarget(void* code) {
    if (!target.function) return;
    target.function(target.userData, static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(code)));
}

} // namespace

void JInstallEditMenu(std::uint16_t items) {
    for (JMenuItem*& standard : standardItems) {
        JMenuItem* old = standard;
        // The slot is emptied before the free, so a JForgetEditItem call made while the item goes
        // finds nothing left to clear.
        standard = nullptr;
        if (old) JFreeMenuItem(old);
    }
    JMenuBar* bar = JCurrentMenuBar();
    if (items == 0 || !bar) return;

    JMenu* edit = JFindMenu(bar, kEditMenuTitle);
    JMenu* file = nullptr;
    bool created = !edit;
    if (created) {
        edit = JMenuFromText(kEditMenuText);
        file = JFindMenu(bar, kFileMenuTitle);
    }
    // The separator goes in first; the items below are also put at the front, which leaves it
    // between them and the older ones.
    if (edit->itemCount > 0) JInsertMenuItemAfter(edit, nullptr, JNewSeparator());
    for (std::size_t i = 0; i < std::size(kStandardItems); ++i) {
        // With items 5, Paste goes in and then Cut before it; the Copy slot stays null, which the
        // other loops allow for.
        if (!(items & kStandardItems[i].code)) continue;
        JMenuItem* item = JMenuItemFromText(kStandardItems[i].encoded);
        JEnableMenuItem(item, false);
        JSetMenuItemAction(item, SendToTarget, reinterpret_cast<void*>(std::uintptr_t{kStandardItems[i].code}));
        JInsertMenuItemAfter(edit, nullptr, item);
        standardItems[i] = item;
    }
    if (created) JInsertMenuAfter(bar, file, edit);
}

void JSetEditItems(std::uint16_t items) {
    for (std::size_t i = 0; i < std::size(kStandardItems); ++i)
        if (standardItems[i]) JEnableMenuItem(standardItems[i], items & kStandardItems[i].code);
    editBits = items;
}

std::uint16_t JEditItems() { return editBits; }

void JSetEditTarget(const JEditTarget* newTarget, JEditTarget* old) {
    if (target.function) target.function(target.userData, kEditTargetEnds);
    // The old target is saved before newTarget is read, so passing one record for both reinstalls
    // the old target.
    if (old) *old = target;
    if (newTarget && newTarget->function) {
        target = *newTarget;
    } else {
        target = {};
        JSetEditItems(0);
    }
    if (target.function) target.function(target.userData, kEditTargetBegins);
}

bool JIsEditItem(const JMenuItem* item) {
    if (!item) return false;
    for (const JMenuItem* standard : standardItems)
        if (standard == item) return true;
    return false;
}

void JForgetEditItem(const JMenuItem* item) {
    for (JMenuItem*& standard : standardItems)
        if (standard == item) standard = nullptr;
}
