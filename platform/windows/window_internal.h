// State and helpers the window code shares inside the platform layer: the
// window list, the record being created, the resize-suppression counter and
// the platform side of moving and sizing.
#pragma once

#include <windows.h>

#include "core/frame_geometry.h"
#include "platform/windows/window.h"

struct JList;

struct JWindowSystem {
    JList* windows = nullptr; // every JWindow in creation order
    JWindow* beingCreated = nullptr; // bound by the procedure at its first message
    const char* pendingClass = nullptr; // chosen by JSelectWindowClass for the next creation
    std::int16_t* pendingMemo = nullptr;
    std::int16_t resizeSuppression = 0; // non-zero: the resized handler is not called
};

JWindowSystem& JWindows();

// Creates the empty window list (framework start).
void JInitWindowList();
// Destroys every platform window without running handlers (framework end).
void JDestroyAllWindows();

// How the window's platform position relates to desktop coordinates.
JFrameRelation JRelationOf(const JWindow* window);
// The main window as the frame arithmetic needs it.
JDesktopFrame JDesktopFrameNow();

// Moves and sizes the platform window so that the content is (x, y, w, h);
// with `suppressResized` the resized handler is not called meanwhile.
void JMoveSizePlatform(JWindow* window, int x, int y, int width, int height, bool suppressResized);

// Window classes: the extra classes' icon numbers, names and cursor memos.
struct JWindowClassInfo {
    const char* name;
    std::int16_t* cursorMemo;
    bool erasesBackground;
};
// The plain JChildWindow class.
JWindowClassInfo JChildWindowClass();
// The extra class of icon number `number`; false when it is none of them.
bool JExtraWindowClass(int number, JWindowClassInfo* info);
// Whether a platform window's class erases its background.
bool JClassErasesBackground(HWND window);

// The handle of the current cursor shape.
HCURSOR JCurrentCursorHandle();

// The screen picture a window without background erase shows (taken when
// it is first shown), painted where it needs drawing.
void JGrabBackdrop(JWindow* window);
void JPaintBackdrop(JWindow* window, HDC context, const RECT& area);
void JReleaseBackdrop(JWindow* window);
