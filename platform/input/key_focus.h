// The keyboard focus inside a framework window: one of its views that takes
// the keys before the view under the pointer does, moved by Tab and
// Shift+Tab where the window's owner asks for it. A native control holding
// it holds the platform's focus too, so that it draws the platform's mark.
#pragma once

#include "core/platform_handles.h"

struct JView;
struct JWindow;

// Tells the old and the new view (focusChanged) and hands the platform's
// focus on; null takes the focus from every view of the window.
void JSetKeyFocus(JWindow* window, JView* view);
JView* JKeyFocus(const JWindow* window);
// True when the view holds its window's keyboard focus.
bool JHasKeyFocus(const JView* view);

// Tab (forward) and Shift+Tab: the next view in reading order that can hold
// the focus; nothing when none can.
void JMoveKeyFocus(JWindow* window, bool forward);

// The platform window of the native control holding the window's keyboard
// focus, while it can take the platform's focus; else null.
JWindowHandle JKeyFocusControl(const JWindow* window);
