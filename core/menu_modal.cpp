// Menus while a modal window is up: every menu but Edit is disabled and
// marked, so that closing the window enables exactly those again.
#include "core/menu_model.h"

#include "core/text.h"

namespace {

bool disabledForModal = false;

void DisableForModal(JMenu* menu) {
    if (JStrEqual(menu->title, kEditMenuTitle) || !JMenuEnabled(menu)) return;
    menu->flags |= kMenuModalDisabled;
    JEnableMenu(menu, false);
}

// Menus that join or leave the current bar while the window is up.
void FollowModalBar(JMenuChange change, JMenuChangeKind kind, void* object) {
    if (kind != JMenuChangeKind::Menu) return;
    auto* menu = static_cast<JMenu*>(object);
    if (change == JMenuChange::Added) {
        if (menu->bar && menu->bar == JCurrentMenuBar()) DisableForModal(menu);
    } else if (menu->flags & kMenuModalDisabled) {
        menu->flags &= ~kMenuModalDisabled;
        JEnableMenu(menu, true);
    }
}

} // namespace

void JDisableMenusForModal() {
    if (disabledForModal) return;
    disabledForModal = true;
    JMenuBar* bar = JCurrentMenuBar();
    if (!bar) return;
    for (std::uint16_t i = bar->menuCount; i-- > 0;) DisableForModal(bar->menus[i]);
    JAddMenuListener(FollowModalBar);
}

void JEnableMenusAfterModal() {
    if (!disabledForModal) return;
    disabledForModal = false;
    // Taken away even when the bar has gone meanwhile, so that it is never
    // added twice.
    JRemoveMenuListener(FollowModalBar);
    JMenuBar* bar = JCurrentMenuBar();
    if (!bar) return;
    for (std::uint16_t i = bar->menuCount; i-- > 0;) {
        JMenu* menu = bar->menus[i];
        if (!(menu->flags & kMenuModalDisabled)) continue;
        menu->flags &= ~kMenuModalDisabled;
        JEnableMenu(menu, true);
    }
}

bool JMenusDisabledForModal() { return disabledForModal; }
