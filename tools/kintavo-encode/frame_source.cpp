#include "tools/kintavo-encode/frame_source.h"

#include <cerrno>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

std::string Where(const FrameSource& source, long frame) {
    std::string where = "frame " + std::to_string(frame);
    if (!source.fileName.empty()) where += " (" + source.fileName + ")";
    return where;
}

// Makes the next input current; false when none is left.
bool OpenNextInput(FrameSource& source, std::string& message) {
    CloseFrameSource(source);
    if (source.nextInput >= source.inputs.size()) return false;
    const std::string& name = source.inputs[source.nextInput++];
    if (name == "-") {
        source.file = stdin;
        source.fileName.clear();
    } else {
        source.file = std::fopen(name.c_str(), "rb");
        source.fileName = name;
        if (!source.file) {
            message = Where(source, source.frameCount + 1) + ": cannot open: " + std::strerror(errno);
            return false;
        }
    }
    // A file is read to its end before the next is opened, so nothing it
    // buffered is lost; standard input is read through it from the first byte.
    OpenInputBuffer(source.in, source.file);
    return true;
}

#ifdef __SSE2__
// Sixteen pixels are three 16-byte vectors: each output byte is the input
// byte two places on (blue), the same (green) or two places back (red), by
// its place in its pixel, and a vector's end bytes borrow from its
// neighbours. Returns how many pixels it copied.
std::size_t CopySwappingVectors(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels) {
    auto mask = [](int place) {
        alignas(16) std::uint8_t bytes[16];
        for (int i = 0; i < 16; ++i) bytes[i] = i % 3 == place ? 0xFF : 0;
        return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    };
    const __m128i p0 = mask(0), p1 = mask(1), p2 = mask(2);
    auto merge = [](__m128i ahead, __m128i same, __m128i behind, __m128i m0, __m128i m1, __m128i m2) {
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(ahead, m0), _mm_and_si128(same, m1)), _mm_and_si128(behind, m2));
    };
    std::size_t i = 0;
    for (; i + 16 <= pixels; i += 16, from += 48, to += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
        // The vectors start at bytes 0, 16 and 32: places 0, 1 and 2 of a pixel.
        const __m128i outA = merge(_mm_or_si128(_mm_srli_si128(a, 2), _mm_slli_si128(b, 14)), a, _mm_slli_si128(a, 2), p0, p1, p2);
        const __m128i outB = merge(_mm_or_si128(_mm_srli_si128(b, 2), _mm_slli_si128(c, 14)), b,
                                   _mm_or_si128(_mm_slli_si128(b, 2), _mm_srli_si128(a, 14)), p2, p0, p1);
        const __m128i outC = merge(_mm_srli_si128(c, 2), c, _mm_or_si128(_mm_slli_si128(c, 2), _mm_srli_si128(b, 14)), p1, p2, p0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), outA);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), outB);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32), outC);
    }
    return i;
}
#endif

} // namespace

void CopySwappingRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels) {
    std::size_t i = 0;
#ifdef __SSE2__
    i = CopySwappingVectors(from, to, pixels);
#else
    // Without vectors a block copy and a swap in place beat any copy that
    // swaps on the way, in bytes or in 32-bit words (measured under Wine).
    std::memcpy(to, from, pixels * 3);
    from = to;
#endif
    for (from += 3 * i, to += 3 * i; i < pixels; ++i, from += 3, to += 3) {
        const std::uint8_t red = from[0];
        to[0] = from[2];
        to[1] = from[1];
        to[2] = red;
    }
}

void OpenFrameSource(FrameSource& source, const std::vector<std::string>& inputs) {
    source = FrameSource{};
    source.inputs = inputs.empty() ? std::vector<std::string>{"-"} : inputs;
}

bool ReadFramePixels(FrameSource& source, const FrameRows& rows, std::string& message) {
    source.pixelsPending = false;
    const std::size_t rowBytes = std::size_t(source.size.width) * 3;
    const std::size_t frameBytes = rowBytes * std::size_t(source.size.height);
    std::size_t got = 0;
    auto skip = [&](std::size_t bytes) {
        std::size_t n = 0;
        const bool whole = SkipBytes(source.in, bytes, n);
        got += n;
        return whole;
    };
    for (int y = 0; y < source.size.height; ++y) {
        const int areaRow = y - rows.top;
        bool whole = true;
        if (areaRow < 0 || areaRow >= rows.height) {
            whole = skip(rowBytes);
        } else {
            const std::size_t before = std::size_t(rows.left) * 3, inside = std::size_t(rows.width) * 3;
            std::size_t n = 0;
            const std::uint8_t* pixels = skip(before) ? TakeBytes(source.in, inside, n) : nullptr;
            got += n;
            // Red and blue change places on the way from the buffer to the row.
            if (pixels) CopySwappingRedAndBlue(pixels, rows.first + areaRow * rows.step, std::size_t(rows.width));
            whole = pixels && skip(rowBytes - before - inside);
        }
        if (whole) continue;
        message = Where(source, source.frameCount) + ": ";
        if (source.in.failed) message += std::string("read error: ") + std::strerror(errno);
        else message += "truncated frame (" + std::to_string(got) + " of " + std::to_string(frameBytes) + " pixel bytes)";
        return false;
    }
    return true;
}

FrameRead ReadNextFrame(FrameSource& source, std::string& message) {
    if (source.pixelsPending && !ReadFramePixels(source, FrameRows{nullptr, 0, 0, 0, 0, 0}, message))
        return FrameRead::Bad;
    long number = source.frameCount + 1;
    PpmHeader header;
    std::string problem;
    for (;;) {
        if (!source.file) {
            message.clear();
            if (!OpenNextInput(source, message)) {
                if (!message.empty()) return FrameRead::Bad;
                if (source.frameCount == 0) {
                    message = "frame 1: no PPM frames in the input";
                    return FrameRead::Bad;
                }
                return FrameRead::End;
            }
        }
        PpmRead read = ReadPpmHeader(source.in, header, problem);
        if (read == PpmRead::Image) break;
        if (read == PpmRead::Bad) {
            message = Where(source, number) + ": " + problem;
            return FrameRead::Bad;
        }
        CloseFrameSource(source); // End of this input: go on with the next
    }
    if (source.frameCount == 0) {
        source.size = header;
    } else if (header.width != source.size.width || header.height != source.size.height) {
        message = Where(source, number) + ": size " + std::to_string(header.width) + "x" +
                  std::to_string(header.height) + " differs from the first frame's " +
                  std::to_string(source.size.width) + "x" + std::to_string(source.size.height);
        return FrameRead::Bad;
    }
    source.frameCount = number;
    source.pixelsPending = true;
    return FrameRead::Frame;
}

std::string FrameLabel(const FrameSource& source) { return Where(source, source.frameCount); }

void CloseFrameSource(FrameSource& source) {
    // Standard input is let go but not closed. Clearing the pointer makes a second call harmless
    // and sends ReadNextFrame to the next input.
    if (source.file && source.file != stdin) std::fclose(source.file);
    source.file = nullptr;
}
