// Display metrics, taken at start and again when the display changes.
#include "platform/graphics/display_metrics.h"

#include <windows.h>

#include "platform/graphics/port_internal.h"
#include "platform/windows/screen_listeners.h"

namespace {

// Caches the display's depth, colour flag and pixel size from GetDeviceCaps, and tells the screen
// listeners only on the first read or when the depth or colour flag differs from the last one.
JDisplayMetrics metrics{};
bool read = false;

} // namespace

bool JUpdateDisplayMetrics() {
    HDC display = JContexts().display;
    if (!display) return false;
    JDisplayMetrics now = metrics;
    int horizontal = GetDeviceCaps(display, HORZRES), vertical = GetDeviceCaps(display, VERTRES);
    now.pixelWidth = horizontal ? GetDeviceCaps(display, HORZSIZE) * 100.0 / horizontal : 0.0;
    now.pixelHeight = vertical ? GetDeviceCaps(display, VERTSIZE) * 100.0 / vertical : 0.0;
    int depth = GetDeviceCaps(display, PLANES) * GetDeviceCaps(display, BITSPIXEL);
    int colours = GetDeviceCaps(display, NUMCOLORS);
    // NUMCOLORS is -1 above 8 bits per pixel, so the depth test has to find colour there.
    bool colour = colours > 2 || depth > 1;
    if (colour && colours == 16) depth = 4;
    if (!colour) depth = 1;
    now.depth = static_cast<std::int16_t>(depth);
    now.colour = colour ? 1 : 0;
    bool changed = !read || now.depth != metrics.depth || now.colour != metrics.colour;
    // Stored before the listeners are told, so they can read the new values; the pixel size is
    // renewed even when false is returned.
    metrics = now;
    read = true;
    if (changed) JNotifyScreenListeners(JScreenChange::Depth);
    return changed;
}

const JDisplayMetrics& JTheDisplayMetrics() { return metrics; }
