// Reading one string resource by number through the platform seam.
#include <algorithm>

#include "core/platform_seam.h"
#include "core/strings.h"
#include "core/text.h"

namespace {

// The resource into `buffer` of `size` bytes, cut to 254 characters.
int Load(unsigned id, int size, char* buffer) {
    const int capacity = std::min(size, kJResourceTextMax + 1);
    if (capacity <= 0) return 0;
    const int n = JSeam().loadString(JSeam().user, id, buffer, capacity);
    return std::clamp(n, 0, capacity - 1);
}

} // namespace

int JLoadResourceText(unsigned id, int size, char* buffer, const char* fallback) {
    const int n = Load(id, size, buffer);
    if (n > 0 || size <= 0) return n;
    // A fallback longer than the buffer is cut, not written past it.
    const int length = std::min(JStrLength(fallback), size - 1);
    JStrCopyN(fallback, buffer, length);
    return length;
}

int JResourceText(unsigned id, char* buffer) {
    const int n = Load(id, kJResourceBufferSize, buffer);
    if (n == 0) buffer[0] = 0;
    return n;
}
