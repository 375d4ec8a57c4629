/*
 * Paints a control's background in the inverse state, then selects the default state for the frame
 * and whatever the caller draws next.
 */
#include "platform/controls/control_face.h"

#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "views/view.h"
#include "views/view_seam.h"

void JDrawControlFace(JView* view, bool framed) {
    const JRect rect = JViewRect(view);
    JSelectState(JStates().inverseState);
    JFillRect(rect);
    JSelectState(JStates().defaultState);
    if (framed) JFrameRectWidth(rect, JViewLineWidth(view));
}
