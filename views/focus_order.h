// The keyboard focus order of a window: the views that can hold the focus
// (shown, enabled, and of a class that accepts it), in reading order, which
// is the order of the view tree: roots first to last, each container's
// children in order.
#pragma once

#include <span>

#include "views/view.h"

// Shown, enabled, and its class accepts the focus.
bool JCanHoldFocus(const JView* view);

// The view after `current` (before it when not `forward`) that can hold the
// focus, going round at the ends; from no current view, the first (or the
// last). A current view that can no longer hold the focus still marks the
// place. Null when no view can hold it.
JView* JNextFocusView(std::span<JView* const> roots, const JView* current, bool forward);
