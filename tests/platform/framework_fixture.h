// A started framework with the event loop reset, and plain test windows
// that record the messages dispatched to them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/windows/window.h"

// Messages from WM_APP on, key-down and character messages that reached a
// test window, in dispatch order.
struct ReceivedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
};

std::vector<ReceivedMessage>& ReceivedMessages();

// A window of a test class, top-level or a child of `parent`; destroyed
// with the object.
class TestWindow {
  public:
    explicit TestWindow(HWND parent = nullptr);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return record_.handle; }
    JWindow* record() { return &record_; }
    int received() const; // recorded messages dispatched to this window
    int received(UINT message) const; // of one kind

  private:
    JWindow record_;
};

class FrameworkTest : public testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs passes for all windows until the queue holds nothing.
    static void DrainQueue();
};
