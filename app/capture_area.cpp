#include "app/capture_area.h"

JRect captureArea = {0, 0, 330, 440};
JRect selectionRect = {-1, -1, 331, 441};

void SetCaptureArea(JRect area) {
    captureArea = area;
    selectionRect = JGrowRect(area, 1, 1);
}
