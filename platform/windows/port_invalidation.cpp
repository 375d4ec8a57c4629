// Invalidation in the window of the current port.
#include "platform/graphics/graphics_port.h"
#include "platform/windows/window.h"

void JInvalidatePortRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    if (JWindow* window = JCurrentWindowPort()) JInvalidateRect(window, left, top, right, bottom);
}
