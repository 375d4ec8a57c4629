/*
 * Starts the framework for each test suite and puts the event loop back to a fresh state before
 * and after each test. The test windows share one class, whose procedure appends the messages it
 * records to a single list; a TestWindow finds its own entries there by handle. The list is
 * emptied in SetUp, after the queue is drained, so counts start at zero.
 */
#include "tests/platform/framework_fixture.h"

#include "core/app_handlers.h"
#include "platform/input/input_routing.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/framework.h"

namespace {

constexpr const char* kTestClass = "KintavoTestWindow";

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stops below 0xC000, where the messages from RegisterWindowMessage begin.
    if ((message >= WM_APP && message < 0xC000) || message == WM_KEYDOWN || message == WM_CHAR) {
        ReceivedMessages().push_back({window, message, wParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterTestClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kTestClass;
    // Stays false if the registration failed, so the next window tries again.
    registered = RegisterClassA(&windowClass) != 0;
}

} // namespace

std::vector<ReceivedMessage>& ReceivedMessages() {
    static std::vector<ReceivedMessage> messages;
    return messages;
}

TestWindow::TestWindow(HWND parent) {
    RegisterTestClass();
    DWORD style = parent ? WS_CHILD : WS_OVERLAPPED;
    record_.handle = CreateWindowExA(0, kTestClass, "test", style, 0, 0, 100, 100, parent, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    if (record_.handle) DestroyWindow(record_.handle);
}

int TestWindow::received() const {
    int count = 0;
    for (const ReceivedMessage& m : ReceivedMessages()) count += m.window == record_.handle;
    return count;
}

int TestWindow::received(UINT message) const {
    int count = 0;
    for (const ReceivedMessage& m : ReceivedMessages()) count += m.window == record_.handle && m.message == message;
    return count;
}

void FrameworkTest::SetUpTestSuite() {
    JStartFramework(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNOACTIVATE);
}

void FrameworkTest::DrainQueue() {
    // The peek leaves the message queued; JEventPass has to take it, or the loop would not end.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) JEventPass(nullptr);
}

void FrameworkTest::SetUp() {
    // Drained before the resets, since these passes can still record messages and change the
    // loop's state.
    DrainQueue();
    JEventLoop() = JEventLoopState{};
    JEventLoop().commandLineHandled = true;
    JClearAppHandlers();
    ReceivedMessages().clear();
}

void FrameworkTest::TearDown() {
    JSetModalWindow(nullptr);
    JClearAppHandlers();
    JEventLoop() = JEventLoopState{};
}
