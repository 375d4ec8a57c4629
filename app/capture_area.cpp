/*
 * Keeps the capture area and a selection rectangle one pixel larger on every side in step: corners
 * set the selection, a reduced recording size refits the area inside it, and the result rewrites
 * both.
 */
#include "app/capture_area.h"

#include <algorithm>

#include "app/recorder_options.h"
#include "capture/capture.h"

JRect captureArea = JRectFromLTRB(0, 0, 440, 330);
JRect selectionRect = JRectFromLTRB(-1, -1, 441, 331);
JPoint firstCorner = {0, 0}, secondCorner = {439, 329};

namespace {

std::int16_t screenWidth = 640, screenHeight = 480;

} // namespace

void SetCaptureArea(JRect area) {
    captureArea = area;
    selectionRect = JGrowRect(area, 1, 1);
}

JPoint DefaultSecondCorner(bool newShell) { return newShell ? JPoint{439, 329} : JPoint{459, 344}; }

void SetAreaScreenSize(std::int16_t width, std::int16_t height) {
    screenWidth = width;
    screenHeight = height;
}

bool AreaOnScreen(JRect area) {
    return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
           area.right <= screenWidth && area.bottom <= screenHeight;
}

void AreaFromCorners() {
    const JPoint a = firstCorner, b = secondCorner;
    // The corners are pixels inside the area, in either order: 0, 0 and 439, 329 give a selection
    // from -1, -1 to 441, 331, hence an area 440 wide.
    selectionRect = {static_cast<std::int16_t>(std::min(a.y, b.y) - 1), static_cast<std::int16_t>(std::min(a.x, b.x) - 1),
                     static_cast<std::int16_t>(std::max(a.y, b.y) + 2), static_cast<std::int16_t>(std::max(a.x, b.x) + 2)};
    ApplyAreaRatio();
}

void ApplyAreaRatio() {
    // After a size change this starts from the area last stored, already fitted, and not from the
    // two corners.
    JRect area = JGrowRect(selectionRect, -1, -1);
    const RecordingSize size = recorderOptions.recordingSize;
    if (IsReduced(size)) {
        const auto denominator = static_cast<std::int16_t>(RatioOf(size).denominator);
        FitAreaToRatio(area.left, area.right, 1, static_cast<std::int16_t>(screenWidth - 1), denominator);
        FitAreaToRatio(area.top, area.bottom, 1, static_cast<std::int16_t>(screenHeight - 1), denominator);
    }
    SetCaptureArea(area);
}
