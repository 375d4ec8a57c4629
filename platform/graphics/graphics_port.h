// The current drawing port: one for the program, with one current drawing
// state (platform/graphics/draw_state.h). A port is the drawing surface of a record
// that begins with its 16-bit kind: a JWindow's content, an offscreen bitmap,
// the main window's content (JDesktop) or the whole screen. Coordinates are
// local to the port.
#pragma once

#include <cstdint>

#include "core/platform_handles.h"

struct JDesktop;
struct JWindow;
struct JBitmap;

enum class JPortKind : std::int16_t {
    Window = 1, // a JWindow's content
    Bitmap = 2, // an offscreen bitmap
    Desktop = 3, // the main window's content
    Screen = 6, // the whole screen, screen coordinates
};

// The kind a port record begins with.
JPortKind JPortKindOf(const void* port);

// The screen port's record (kind 6).
void* JScreenPort();

// Each of these releases the previous port first. A window's port uses the
// paint context during that window's paint pass, else a context obtained
// from the platform; on a minimized window nothing is drawn.
void JMakeWindowPortCurrent(JWindow* window);
// As JMakeWindowPortCurrent, drawing even while the window is minimized.
void JMakeWindowPortCurrentAlways(JWindow* window);
// The main window's content (null: the framework's desktop).
void JMakeDesktopPortCurrent(JDesktop* desktop = nullptr);
// The screen, in screen coordinates. What is drawn here shows above every
// window and never reaches the windows themselves (platform/screen/screen_port.h).
void JMakeScreenPortCurrent();
// The bitmap selected into the bitmap memory context.
void JMakeBitmapPortCurrent(JBitmap* bitmap);
// Window, bitmap and desktop ports by their kind; other kinds do nothing.
void JMakePortCurrent(void* port);

// The current port record, or null.
void* JCurrentPort();
// The current port when it is a JWindow, else null.
JWindow* JCurrentWindowPort();
// The current port's drawing context, or null.
JContextHandle JCurrentContext();
// True while the current port is a minimized window (its clip is empty).
bool JDrawsNothing();

// Puts the context's previous brush, pen, font, bitmap and palette back,
// gives back a context obtained from the platform and forgets the port and
// the state. The event loop calls it around every message.
void JReleasePort();

// A paint pass of `window` with the context the platform handed out for it:
// its port uses that context until JEndPortPaint.
void JBeginPortPaint(JWindow* window, JContextHandle paintContext);
void JEndPortPaint();
// The paint context while a paint pass runs, else null.
JContextHandle JPaintContext();

// The display context and three memory contexts compatible with it (framework
// start); JEndGraphics releases them with every state, font and bitmap.
void JStartGraphics();
void JEndGraphics();
