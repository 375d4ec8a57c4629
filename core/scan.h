// The scanner: matches a text against a format of the format engine's syntax
// and stores the values its placeholders read through out-pointers.
//
// Placeholders: "d" (optional sign, decimal digits), "u" (decimal digits),
// "x" (optional sign, hexadecimal digits), "f" (a real), "c" (one
// character), "s" (a word up to a delimiter). Number placeholders take a
// size ("b", "l", "s": 8, 32, 16 bits) and then the modifiers "l<digits>"
// (at most that many digits, 10 by default), "s<X>" (skip every X), "w"
// (read but store nothing, taking no out-pointer) and "x" (do not skip
// blanks before the value). "s" takes "a" (store an owned copy), "t" (a
// temporary copy), "d<X>" (delimiter X instead of the blank) and the same
// modifiers, "l" limiting the characters read.
//
// Out-pointers are typed: an integer pointer of any width for "d", "u", "x"
// and "c" (the value, cut to the placeholder's size, converted to the
// pointee), a double pointer for "f", a char array or std::span<char> for a
// plain "s" (the word is cut to the buffer, which always gets its
// terminator), a char** for "sa" and "st". A placeholder whose out-pointer
// is missing or of another kind stops the match without storing anything.
// JScan never reads past the end of the text or the format.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

struct JScanTarget {
    enum class Kind : std::uint8_t { None, Integer, Real, Chars, Text };
    Kind kind = Kind::None;
    void* where = nullptr;
    std::size_t capacity = 0; // bytes of a Chars buffer
    void (*storeInteger)(void* where, std::int32_t value) = nullptr;
};

template <std::integral T>
void JScanStoreInteger(void* where, std::int32_t value) {
    *static_cast<T*>(where) = static_cast<T>(value);
}

// The target an out-pointer argument stands for.
template <class Out>
JScanTarget JScanTargetOf(Out&& out) {
    using U = std::remove_cvref_t<Out>;
    if constexpr (std::is_array_v<U>) {
        static_assert(std::is_same_v<std::remove_extent_t<U>, char>, "a text buffer is a char array");
        return {JScanTarget::Kind::Chars, out, std::extent_v<U>, nullptr};
    } else if constexpr (std::is_same_v<U, std::span<char>>) {
        return {JScanTarget::Kind::Chars, out.data(), out.size(), nullptr};
    } else {
        static_assert(std::is_pointer_v<U>, "JScan stores through pointers");
        using P = std::remove_pointer_t<U>;
        if constexpr (std::is_same_v<P, double>) return {JScanTarget::Kind::Real, out, 0, nullptr};
        else if constexpr (std::is_same_v<P, char*>) return {JScanTarget::Kind::Text, out, 0, nullptr};
        else {
            static_assert(std::integral<P> && !std::is_const_v<P>, "unsupported out-pointer");
            return {JScanTarget::Kind::Integer, out, 0, &JScanStoreInteger<P>};
        }
    }
}

// The form taking the out-pointers as a span of targets.
bool JScanV(const char* text, const char* format, std::span<const JScanTarget> targets);

// True when the whole format was matched; text left over after the last
// placeholder does not matter. On a failed match the values stored by the
// earlier placeholders stay; the failing and later ones store nothing.
template <class... Outs>
bool JScan(const char* text, const char* format, Outs&&... outs) {
    const JScanTarget targets[sizeof...(Outs) + 1] = {JScanTargetOf(outs)...};
    return JScanV(text, format, {targets, sizeof...(Outs)});
}

// The signed number at the start of the text (after optional blanks), read
// with "%d%". A text that holds no number there gives 0.
std::int32_t JParseInt(const char* text);

// The unsigned number at the start of the text (after optional blanks), read
// with "%u%". A text that holds no number there gives 0.
std::uint32_t JParseUnsigned(const char* text);
