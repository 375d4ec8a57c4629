// GIF LZW decoding for the size pass: a string is a copy of earlier output
// (a new code's string starts where the previous code's output did and is
// one pixel longer), so only single-pixel codes look their value up.
#include "gif/lzw_decoder.h"

#include <cstring>

namespace {

constexpr int kMaxCodes = 4096;
// Reads the codes of LZW data one at a time, with the decoder's width rule
// (one bit more once the next code reaches 2^width, at most 12; back to the
// first width at a clear).
struct CodeReader {
    const std::uint8_t* p;
    const std::uint8_t* end;
    int minCodeSize;
    std::uint64_t bits = 0;
    int count = 0;
    int width = 0;
    int next = 0;
    bool havePrevious = false; // a code since the last clear: the next one adds a string

    CodeReader(const std::uint8_t* from, const std::uint8_t* to, int codeSize)
        : p(from), end(to), minCodeSize(codeSize) {
        Restart();
    }
    void Restart() {
        width = minCodeSize + 1;
        next = (1 << minCodeSize) + 2;
        havePrevious = false;
    }
    // The next code, or -1 when the data ends first.
    int Read() {
        while (count < width) {
            if (p == end) return -1;
            bits |= std::uint64_t(*p++) << count;
            count += 8;
        }
        const int code = int(bits & ((1u << width) - 1));
        bits >>= width;
        count -= width;
        return code;
    }
    // After a code other than clear and end: the string it adds, if any, counted.
    void Took() {
        if (havePrevious && next < kMaxCodes) {
            ++next;
            if (next == (1 << width) && width < 12) ++width;
        }
        havePrevious = true;
    }
};

} // namespace

void CountLzwColours(const std::uint8_t* p, const std::uint8_t* end, int minCodeSize, std::uint32_t* counts) {
    CodeReader reader(p, end, minCodeSize);
    const int clear = 1 << minCodeSize;
    for (int code; (code = reader.Read()) >= 0;) {
        if (code == clear) {
            reader.Restart();
            continue;
        }
        if (code == clear + 1) return;
        if (code < clear) ++counts[code];
        reader.Took();
    }
}

bool DecodeLzw(const std::uint8_t* p, const std::uint8_t* end, int minCodeSize, const std::uint8_t* values,
                 std::uint8_t* out, std::size_t pixels) {
    std::uint32_t start[kMaxCodes];
    std::uint16_t length[kMaxCodes];
    const int clear = 1 << minCodeSize;
    CodeReader reader(p, end, minCodeSize);
    std::size_t written = 0, previousStart = 0;
    std::uint32_t previousLength = 0;
    for (int code; (code = reader.Read()) >= 0;) {
        if (code == clear) {
            reader.Restart();
            continue;
        }
        if (code == clear + 1) break;
        const int next = reader.next;
        if (reader.havePrevious ? code > next : code >= clear) return false;
        const std::size_t at = written;
        std::uint32_t n;
        if (code < clear) {
            n = 1;
            if (written + n > pixels) return false;
            out[written] = values[code];
        } else {
            // The code not yet defined: the previous string and its own first pixel.
            const bool undefined = code == next;
            const std::size_t from = undefined ? previousStart : start[code];
            const std::uint32_t copied = undefined ? previousLength : length[code];
            n = copied + (undefined ? 1 : 0);
            if (written + n > pixels) return false;
            // Forward in 16-byte steps: the source ends before `at`, and what
            // lands past the string is overwritten by the strings after it.
            for (std::uint32_t k = 0; k < copied; k += 16) {
                std::uint8_t chunk[16];
                std::memcpy(chunk, out + from + k, 16);
                std::memcpy(out + at + k, chunk, 16);
            }
            if (undefined) out[at + copied] = out[previousStart];
        }
        written += n;
        if (reader.havePrevious && next < kMaxCodes) {
            start[next] = static_cast<std::uint32_t>(previousStart);
            length[next] = static_cast<std::uint16_t>(previousLength + 1);
        }
        reader.Took();
        previousStart = at;
        previousLength = n;
    }
    return written == pixels;
}

