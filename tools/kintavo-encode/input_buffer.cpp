#include "tools/kintavo-encode/input_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

// One read() call brings in a good part of a frame, not 4 KiB of it.
constexpr std::size_t kInputBuffer = std::size_t(1) << 20;

// Reads after the `keep` bytes moved to the front; false when nothing came.
bool ReadAfter(InputBuffer& in, std::size_t keep) {
    if (keep) std::memmove(in.bytes.data(), in.bytes.data() + in.at, keep);
    in.at = 0;
    in.held = keep;
    if (in.failed) return false;
    const std::size_t n = std::fread(in.bytes.data() + keep, 1, in.bytes.size() - keep, in.file);
    in.held += n;
    if (n == 0 && std::ferror(in.file)) in.failed = true;
    return n > 0;
}

} // namespace

void OpenInputBuffer(InputBuffer& in, std::FILE* file) {
    in.file = file;
    in.at = in.held = 0;
    in.failed = false;
    // A read this large goes past the file's own small buffer, straight into ours.
    in.bytes.resize(kInputBuffer);
}

bool RefillInput(InputBuffer& in) { return ReadAfter(in, 0); }

const std::uint8_t* TakeBytes(InputBuffer& in, std::size_t count, std::size_t& got) {
    while (in.held - in.at < count) {
        // A short read is no end of the input: only a read that brings nothing is.
        if (!ReadAfter(in, in.held - in.at)) {
            got = in.held - in.at;
            in.at = in.held;
            return nullptr;
        }
    }
    const std::uint8_t* taken = in.bytes.data() + in.at;
    in.at += count;
    got = count;
    return taken;
}

bool SkipBytes(InputBuffer& in, std::size_t count, std::size_t& got) {
    got = 0;
    for (;;) {
        const std::size_t step = std::min(count - got, in.held - in.at);
        in.at += step;
        got += step;
        if (got == count) return true;
        if (!RefillInput(in)) return false;
    }
}
