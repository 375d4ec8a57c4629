// What the window procedures and the input routing hand on to the view
// toolkit and the native controls. Each of those installs its
// hooks at framework start; a hook left null does nothing.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/platform_handles.h"
#include "platform/input/key_event.h"

struct JView;
struct JWindow;

// The view operations input routing and painting need (coordinates local to
// the view's window, as for window handlers).
struct JViewHooks {
    // The last root view of `window` containing the local point, or null.
    JView* (*hitTest)(JWindow* window, JPoint local);
    void (*makeCurrent)(JView* view); // the view's port and state become current
    void (*mouseDown)(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y);
    void (*mouseUp)(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y);
    void (*mouseMoved)(JView* view, std::int16_t x, std::int16_t y);
    void (*mouseEntered)(JView* view);
    void (*mouseLeft)(JView* view);
    void (*keyDown)(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y);
    void (*keyUp)(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y);
    // Draws a root view during a paint pass when it is to be drawn.
    void (*drawRootView)(JView* view);
    // Destroys a root view; it removes itself from its window's list.
    void (*disposeRootView)(JView* view);
};

// The native controls' part.
struct JControlHooks {
    void (*endTextEditing)(); // ends any text editing in progress
    // A control's notification (command message naming a control window).
    void (*notification)(JWindow* window, JWindowHandle control, std::uint16_t code, std::uint16_t id);
    // A native scroll bar's request code and thumb position.
    void (*scroll)(JWindow* window, JWindowHandle control, std::uint16_t request, std::int16_t position);
};

void JSetViewHooks(const JViewHooks& hooks);
void JSetControlHooks(const JControlHooks& hooks);

const JViewHooks& JViewOperations();

// Ends text editing through the control hooks (nothing without them).
void JEndTextEditing();
const JControlHooks& JControlOperations();
