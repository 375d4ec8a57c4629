/*
 * Records window handler calls in one shared list and gives each window test a clean start and
 * end. RecordHandlers fills a window's slots with template functions that append to the list, and
 * CallsOf and LastCallOf search it. Tracked windows are closed in TearDown, before the base
 * fixture's own teardown.
 */
#include "tests/platform/window_fixture.h"

#include <algorithm>

#include "platform/input/input_routing.h"
#include "platform/windows/desktop.h"

namespace {

void RecordPlain(JWindow* window, JWindowEvent kind) { HandlerCalls().push_back({window, kind, 0, 0, 0}); }

// Handlers are not told which event called them, so the kind is a template argument and each slot
// gets its own instance.
template <JWindowEvent kind>
void Plain(JWindow* window) {
    RecordPlain(window, kind);
}

template <JWindowEvent kind>
void Mouse(JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    HandlerCalls().push_back({window, kind, buttons, x, y});
}

template <JWindowEvent kind>
void Numbers(JWindow* window, std::int16_t a, std::int16_t b) {
    HandlerCalls().push_back({window, kind, 0, a, b});
}

template <JWindowEvent kind>
void Key(JWindow* window, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    // Packs the key into one number: character in the low byte, plain character from bit 8,
    // modifiers from bit 16. For 'k', 'k' and modifiers 2 that is 107 + 27392 + 131072 = 158571.
    HandlerCalls().push_back({window, kind, event.character | (event.plainCharacter << 8) | (event.modifiers << 16), x,
                              y});
}

} // namespace

std::vector<HandlerCall>& HandlerCalls() {
    static std::vector<HandlerCall> calls;
    return calls;
}

int CallsOf(JWindow* window, JWindowEvent kind) {
    return static_cast<int>(std::count_if(HandlerCalls().begin(), HandlerCalls().end(), [&](const HandlerCall& c) {
        return c.window == window && c.kind == kind;
    }));
}

const HandlerCall* LastCallOf(JWindow* window, JWindowEvent kind) {
    // Searches from the newest call back. The result points into the list, so the next recorded
    // call or a clear may invalidate it.
    for (auto it = HandlerCalls().rbegin(); it != HandlerCalls().rend(); ++it) {
        if (it->window == window && it->kind == kind) return &*it;
    }
    return nullptr;
}

void RecordHandlers(JWindow* window) {
    using E = JWindowEvent;
    JSetWindowHandler(window, E::draw, Plain<E::draw>);
    JSetWindowHandler(window, E::mouseDown, Mouse<E::mouseDown>);
    JSetWindowHandler(window, E::mouseUp, Mouse<E::mouseUp>);
    JSetWindowHandler(window, E::mouseMoved, Numbers<E::mouseMoved>);
    JSetWindowHandler(window, E::keyDown, Key<E::keyDown>);
    JSetWindowHandler(window, E::keyUp, Key<E::keyUp>);
    JSetWindowHandler(window, E::closing, Plain<E::closing>);
    JSetWindowHandler(window, E::resized, Plain<E::resized>);
    JSetWindowHandler(window, E::activated, Plain<E::activated>);
    JSetWindowHandler(window, E::deactivated, Plain<E::deactivated>);
    JSetWindowHandler(window, E::mouseEntered, Plain<E::mouseEntered>);
    JSetWindowHandler(window, E::mouseLeft, Plain<E::mouseLeft>);
    JSetWindowHandler(window, E::hScrollLine, Numbers<E::hScrollLine>);
    JSetWindowHandler(window, E::vScrollPage, Numbers<E::vScrollPage>);
    JSetWindowHandler(window, E::vScrollThumb, Numbers<E::vScrollThumb>);
}

void WindowTest::SetUp() {
    FrameworkTest::SetUp();
    HandlerCalls().clear();
}

void WindowTest::TearDown() {
    // Closes whatever is still listed, so a test that closes a tracked window itself has to call
    // Forget for it.
    for (JWindow* window : windows_) JCloseWindow(window);
    windows_.clear();
    DrainQueue();
    JResetInputRouting();
    // Parked right of the screen again, as the program starts.
    const JDesktop* desktop = JTheDesktop();
    PlaceMainWindow(desktop->screenWidth + 10, 0, desktop->screenWidth, desktop->screenHeight);
    // Closing and moving windows above can call recording handlers again, so the list is emptied
    // once more.
    HandlerCalls().clear();
    FrameworkTest::TearDown();
}

void WindowTest::PlaceMainWindow(int x, int y, int width, int height) {
    MoveWindow(JTheDesktop()->mainWindow, x, y, width, height, TRUE);
    // Handles the messages the move left in the queue, so that callers see its effects on return.
    DrainQueue();
}

JWindow* WindowTest::Track(JWindow* window) {
    windows_.push_back(window);
    return window;
}

void WindowTest::Forget(JWindow* window) { windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end()); }
