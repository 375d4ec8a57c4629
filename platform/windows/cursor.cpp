// Cursor shapes by number, applied to the window classes (the platform keeps
// a cursor per class, so every class remembers the shape it last got), the
// visibility counter and the pointer position in desktop coordinates.
#include "platform/windows/cursor.h"

#include <windows.h>

#include "platform/windows/desktop.h"
#include "platform/windows/window_internal.h"

namespace {

std::int16_t shapeNumber = 1;
// Null until a shape is first needed or set; JCurrentCursorHandle then loads the one shapeNumber
// names.
HCURSOR shapeHandle = nullptr;
int visibility = 1;

HCURSOR LoadShape(std::int16_t number) {
    switch (number) {
    case 1: return LoadCursorA(nullptr, IDC_ARROW);
    case 2: return LoadCursorA(nullptr, IDC_CROSS);
    case 3: return LoadCursorA(nullptr, IDC_WAIT);
    case 4: return LoadCursorA(nullptr, IDC_IBEAM);
    }
    // Program cursors: shape 5 is resource 1, 6 is 3 and 7 is 2.
    constexpr int kResources[] = {1, 3, 2};
    // Checked before the table is indexed; null tells JSetCursorShape to keep the old shape.
    if (number < 5 || number > 7) return nullptr;
    const JDesktop* desktop = JTheDesktop();
    HINSTANCE instance = desktop ? desktop->instance : GetModuleHandleA(nullptr);
    return LoadCursorA(instance, MAKEINTRESOURCEA(kResources[number - 5]));
}

} // namespace

HCURSOR JCurrentCursorHandle() {
    if (!shapeHandle) shapeHandle = LoadShape(shapeNumber);
    return shapeHandle;
}

void JSetCursorShape(std::int16_t number) {
    HCURSOR handle = LoadShape(number);
    if (!handle) return;
    shapeNumber = number;
    shapeHandle = handle;
    for (JWindow* window = JFirstWindow(); window; window = JNextWindow(window)) {
        // The memo is reached through a pointer, so windows of one class can share it: once the
        // first has set the class, the others are skipped.
        if (*window->cursorMemo == number) continue;
        SetClassLongA(window->handle, GCL_HCURSOR, reinterpret_cast<LONG>(handle));
        *window->cursorMemo = number;
    }
    if (const JDesktop* desktop = JTheDesktop()) {
        // The main window has no JWindow and no memo, so its class is set on each call.
        SetClassLongA(desktop->mainWindow, GCL_HCURSOR, reinterpret_cast<LONG>(handle));
    }
}

std::int16_t JCursorShapeNumber() { return shapeNumber; }

void JHideCursor() {
    // The platform counts too, so it is told only when the count crosses between 1 and 0. Two
    // hides (1, 0, -1) call it once, and two shows (0, 1) undo that with one call.
    if (--visibility == 0) ShowCursor(FALSE);
}

void JShowCursor() {
    if (++visibility == 1) ShowCursor(TRUE);
}

bool JCursorVisible() { return visibility > 0; }

void JRestoreCursorVisibility() {
    // However deep the hiding went, it reached the platform once, so one call is enough.
    if (visibility <= 0) ShowCursor(TRUE);
    visibility = 1;
}

JPoint JMousePosition() {
    POINT screen{};
    GetCursorPos(&screen);
    const JDesktop* desktop = JTheDesktop();
    // With the main window's corner at 100, a pointer at 300 on the screen gives 200. Before the
    // desktop exists the result is in screen coordinates.
    int x = screen.x - (desktop ? desktop->originX : 0), y = screen.y - (desktop ? desktop->originY : 0);
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void JSetMousePosition(JPoint position) {
    const JDesktop* desktop = JTheDesktop();
    SetCursorPos(position.x + (desktop ? desktop->originX : 0), position.y + (desktop ? desktop->originY : 0));
}
