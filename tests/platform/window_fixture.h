// Framework windows under test: the main window placed on the screen at a
// known size, and helpers that count handler calls.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/windows/window.h"
#include "tests/platform/framework_fixture.h"

// One handler call as the recording handlers note it.
struct HandlerCall {
    JWindow* window;
    JWindowEvent kind;
    int first, second, third; // buttons or key character, x, y (as the kind has them)
};

std::vector<HandlerCall>& HandlerCalls();
int CallsOf(JWindow* window, JWindowEvent kind);
const HandlerCall* LastCallOf(JWindow* window, JWindowEvent kind);

// Stores recording handlers in every slot but closeQuery.
void RecordHandlers(JWindow* window);

class WindowTest : public FrameworkTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The main window at (x, y) on the screen with this outer size.
    static void PlaceMainWindow(int x, int y, int width, int height);
    // A window closed at the end of the test unless the test closed it.
    JWindow* Track(JWindow* window);
    void Forget(JWindow* window);

  private:
    std::vector<JWindow*> windows_;
};
