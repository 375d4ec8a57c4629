// Enter, leave and move events follow once windows and views receive them;
// until then tracking remembers where the pointer is.
#include "platform/input_routing.h"

namespace {

JWindow* modalWindow = nullptr;
JPoint lastPointer{-32768, 0};

} // namespace

void JSetModalWindow(JWindow* window) { modalWindow = window; }

JWindow* JModalWindow() { return modalWindow; }

void JTrackPointer(JPoint position) {
    if (position.x != lastPointer.x || position.y != lastPointer.y) lastPointer = position;
}

JPoint JLastPointerPosition() { return lastPointer; }
