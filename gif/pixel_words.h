// Eight 8-bit pixels at a time in a 64-bit word: the comparisons that the
// encoders and the size pass make along rows.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pixel_words {

static_assert(std::endian::native == std::endian::little, "the first pixel is the low byte");

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kEach = 0x0101010101010101ull;

inline std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// For each byte of `t` the top bit set exactly when the byte is not 0 (no
// carry crosses a byte).
inline std::uint64_t NonZeroBytes(std::uint64_t t) { return (((t & kLow7) + kLow7) | t) & ~kLow7; }

// 0xFF in each byte of a word where `marked` (from NonZeroBytes) has its top bit.
inline std::uint64_t ByteMask(std::uint64_t marked) { return (marked >> 7) * 0xFF; }

// How many bytes NonZeroBytes marked.
inline int CountMarked(std::uint64_t marked) { return static_cast<int>(((marked >> 7) * kEach) >> 56); }

// The bytes before the first marked one (`marked` from NonZeroBytes, not 0), in memory order.
inline int BytesBefore(std::uint64_t marked) { return std::countr_zero(marked) / 8; }

// Pixels equal to `value` from `from` on, before `end`.
inline std::size_t SameAhead(const std::uint8_t* from, const std::uint8_t* end, std::uint32_t value) {
    const std::uint64_t pattern = value * kEach;
    const std::uint8_t* p = from;
    for (; end - p >= 8; p += 8) {
        const std::uint64_t word = Load8(p);
        if (word != pattern) return std::size_t(p - from) + std::countr_zero(word ^ pattern) / 8;
    }
    while (p != end && *p == value) ++p;
    return std::size_t(p - from);
}

// Whether the `count` bytes at `a` and `b` are the same: a row of pixels
// compared with the same row of the frame before. Sixteen bytes a compare
// where the processor has vectors (the C library's compare goes byte by
// byte on some systems).
inline bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
#ifdef __SSE2__
    for (; count >= 32; a += 32, b += 32, count -= 32) {
        const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(load(a), load(b)), _mm_cmpeq_epi8(load(a + 16), load(b + 16)));
        if (_mm_movemask_epi8(same) != 0xFFFF) return false;
    }
#endif
    return count == 0 || std::memcmp(a, b, count) == 0;
}

} // namespace pixel_words
