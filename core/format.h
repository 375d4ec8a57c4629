// The format engine: texts with placeholders between percent signs
// ("%d%", "%s%", "%ds02%") filled from the arguments that follow the format.
//
// Types: "d" signed and "u" unsigned decimal, "x" upper-case hexadecimal
// (each with fill, minimum and maximum width), "c" a character, "s" a text,
// "f" a real (sign mode, integer and fraction widths), "%" a percent sign;
// any other type writes nothing and takes no argument. Widths written "v"
// take the next argument's low 16 bits as an 8-bit width, before the value.
//
// The arguments are typed slots: every integer (its low 32 bits), character
// and text takes one slot, a real one slot. A placeholder that finds no
// argument left, or one of another kind, reads 0, 0.0 or the empty text, and
// a null text reads as the empty text; formatting never reads past the
// arguments it was given. The caller's format is never written to.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

struct JFormatArg {
    enum class Kind : std::uint8_t { None, Integer, Real, Text };
    Kind kind = Kind::None;
    union {
        std::uint32_t integer;
        double real;
        const char* text;
    };

    constexpr JFormatArg() : integer(0) {}
    template <std::integral T>
    constexpr JFormatArg(T value) : kind(Kind::Integer), integer(static_cast<std::uint32_t>(value)) {}
    // Enumerations take their number (they would otherwise convert to a real).
    template <class E>
        requires std::is_enum_v<E>
    constexpr JFormatArg(E value) : JFormatArg(static_cast<std::underlying_type_t<E>>(value)) {}
    constexpr JFormatArg(double value) : kind(Kind::Real), real(value) {}
    constexpr JFormatArg(const char* value) : kind(Kind::Text), text(value) {}
};

// The forms taking the arguments as a span of slots.
std::size_t JFormatLengthV(const char* format, std::span<const JFormatArg> args);
char* JFormatV(const char* format, std::span<const JFormatArg> args);
char* JFormatTempV(const char* format, std::span<const JFormatArg> args);
char* JFormatIntoV(char* buffer, const char* format, std::span<const JFormatArg> args);

// Number of characters the format writes with these arguments (the
// measuring pass alone).
template <class... Args>
std::size_t JFormatLength(const char* format, const Args&... args) {
    const JFormatArg slots[sizeof...(Args) + 1] = {JFormatArg(args)...};
    return JFormatLengthV(format, {slots, sizeof...(Args)});
}

// A new owned text (release with JStrFree), measured before it is written.
template <class... Args>
char* JFormat(const char* format, const Args&... args) {
    const JFormatArg slots[sizeof...(Args) + 1] = {JFormatArg(args)...};
    return JFormatV(format, {slots, sizeof...(Args)});
}

// A new temporary text, released at the end of the current event-loop pass;
// measured before it is written.
template <class... Args>
char* JFormatTemp(const char* format, const Args&... args) {
    const JFormatArg slots[sizeof...(Args) + 1] = {JFormatArg(args)...};
    return JFormatTempV(format, {slots, sizeof...(Args)});
}

// Writes into `buffer` and returns it. Nothing is measured: the buffer must
// hold JFormatLength(format, args...) + 1 bytes.
template <class... Args>
char* JFormatInto(char* buffer, const char* format, const Args&... args) {
    const JFormatArg slots[sizeof...(Args) + 1] = {JFormatArg(args)...};
    return JFormatIntoV(buffer, format, {slots, sizeof...(Args)});
}
