// Eight 8-bit pixels at a time in a 64-bit word: the comparisons that the
// encoders and the size pass make along rows.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

} // namespace pixel_words
