// The part every container keeps at the start of its private record, and the
// event routing from a container to its children: the hover child under the
// mouse, the tracked child holding a press, keys to the view under the mouse.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "views/view.h"

struct JViewGroup {
    std::uint16_t childCount;
    JView** children; // in drawing order: a later child lies on top
    JView* trackedChild; // took the current press; gets its moves and release
    JRect contentRect; // inside the frame; calls into children are clipped to it
    JView* hoverChild; // under the mouse: has had mouseEntered, not mouseLeft
    JView* owner; // the container view
};

// The group of a container view (the start of its private record).
JViewGroup* JViewGroupOf(const JView* container);

// The window's port and the view's style, each made current unless it is.
void JMakeViewCurrent(JView* view);

// Nothing for a null view; else JMakeViewCurrent and the operation.
void JSendMouseMoved(JView* view, std::int16_t x, std::int16_t y);
void JSendMouseEntered(JView* view);
void JSendMouseLeft(JView* view);

// The topmost child that contains the point (tried last to first), or null.
JView* JGroupChildAt(const JViewGroup* group, std::int16_t x, std::int16_t y);

// Makes the child under the point the hover child (frozen while a child holds
// a press; restricted to the focus view and its ancestors when one is set).
void JGroupUpdateHover(JViewGroup* group, std::int16_t x, std::int16_t y);

// A listener of the hover and tracked children: drops the group's references
// to a child being disposed. `group` is the JViewGroup.
void JGroupForgetChild(void* child, void* group);

// The containers' event operations. A press on no child, and the moves and
// release that follow it, go to the window's handlers; a key over no child
// goes to the window through JPostKeyDown.
void JGroupMouseDown(JViewGroup* group, std::uint16_t buttons, std::int16_t x, std::int16_t y);
void JGroupMouseMoved(JViewGroup* group, std::int16_t x, std::int16_t y);
void JGroupMouseUp(JViewGroup* group, std::uint16_t buttons, std::int16_t x, std::int16_t y);
void JGroupKeyDown(JViewGroup* group, const JKeyEvent& event, std::int16_t x, std::int16_t y);
void JGroupMouseLeft(JViewGroup* group);

// Fills the operations the two containers share: their children, show and
// hide, hit testing and the event operations.
void JSetGroupOperations(JViewClass* viewClass);

// A container's draw: its outline when framed, then each child meeting the
// update region, clipped to the content rectangle.
void JDrawGroup(JView* container, bool framed);

// The contentRect: the container's rectangle, 2 pixels inside when framed.
void JResetGroupContent(JView* container, bool framed);

// A container's dispose: each child in turn (its parent cleared first, so
// that it does not call back), then the private record, which stays readable
// until the end of the pass.
void JDisposeGroup(JView* container);

// Takes the child out of the list and disposes it (its parent cleared).
void JRemoveGroupChild(JViewGroup* group, JView* child);
