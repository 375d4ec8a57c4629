/*
 * Runs each menu test against a binding that reaches no real platform: its callbacks count pop-ups
 * and bars as they are made and destroyed, and log pushes, rebuilds and shows as strings. Each
 * callback gets the fixture back through the user pointer. TakeCalls empties the log, so a test
 * sees what came since its last look.
 */
#include "tests/core/menu_fixture.h"

#include <cstdint>

#include "core/edit_menu.h"
#include "core/menu_binding.h"
#include "core/menu_model.h"

namespace {

MenuTest* Self(void* user) { return static_cast<MenuTest*>(user); }

// Distinct non-null handles; the tests only count them.
JMenuHandle FakeHandle() {
    // The step is added before use, so the first handle is 0x1010 and the second 0x1020.
    static std::uintptr_t next = 0x1000;
    return reinterpret_cast<JMenuHandle>(next += 16);
}

} // namespace

void MenuTest::SetUp() {
    JInitMenus();
    JMenuBinding binding{};
    binding.user = this;
    binding.newPopup = [](void* user) {
        ++Self(user)->livePopups;
        return FakeHandle();
    };
    binding.destroyPopup = [](void* user, JMenuHandle) { --Self(user)->livePopups; };
    binding.newBar = [](void* user) {
        ++Self(user)->liveBars;
        return FakeHandle();
    };
    binding.destroyBar = [](void* user, JMenuHandle) { --Self(user)->liveBars; };
    binding.pushMenu = [](void* user, JMenu* menu) { Self(user)->calls.push_back(std::string("push ") + menu->title); };
    binding.rebuildBar = [](void* user, JMenuBar*) { Self(user)->calls.push_back("rebuild"); };
    binding.showBar = [](void* user, JMenuBar* bar) { Self(user)->calls.push_back(bar ? "show" : "show none"); };
    JInstallMenuBinding(binding);
}

void MenuTest::TearDown() {
    JEnableMenusAfterModal();
    JSetEditTarget(nullptr, nullptr);
    JInstallEditMenu(0);
    // Must come before the binding is removed, because the counts below reach zero only through
    // destroyPopup and destroyBar.
    JFreeAllMenus();
    EXPECT_EQ(livePopups, 0);
    EXPECT_EQ(liveBars, 0);
    JRemoveMenuBinding();
}

std::vector<std::string> MenuTest::TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

JMenuBar* MenuTest::CurrentBarOf(std::initializer_list<const char*> titles) {
    JMenuBar* bar = JNewMenuBar();
    for (const char* title : titles) {
        JMenu* menu = JNewMenu(title);
        JAppendMenuItem(menu, JNewMenuItem(title));
        JAppendMenu(bar, menu);
    }
    JSetCurrentMenuBar(bar);
    // Drops the rebuild, pushes and show caused by building the bar, so the test starts with an
    // empty log.
    TakeCalls();
    return bar;
}
