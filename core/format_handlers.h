// The format engine's handlers, one per type character (internal to the
// engine). Each handler is one emit function that both passes run: with no
// output it only counts, with output it writes the same characters, so the
// measured length and the written length cannot differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/format.h"

// The argument cursor of one pass: the slots in order, never read past.
class JFormatArgCursor {
public:
    explicit JFormatArgCursor(std::span<const JFormatArg> slots) : slots_(slots) {}
    std::uint32_t integer() {
        const JFormatArg* a = take();
        return a && a->kind == JFormatArg::Kind::Integer ? a->integer : 0;
    }
    double real() {
        const JFormatArg* a = take();
        return a && a->kind == JFormatArg::Kind::Real ? a->real : 0.0;
    }
    const char* text() {
        const JFormatArg* a = take();
        return a && a->kind == JFormatArg::Kind::Text && a->text ? a->text : "";
    }

private:
    const JFormatArg* take() { return next_ < slots_.size() ? &slots_[next_++] : nullptr; }
    std::span<const JFormatArg> slots_;
    std::size_t next_ = 0;
};

// Where a pass puts its characters: counted always, stored when `out` is set.
struct JFormatSink {
    char* out = nullptr;
    std::size_t length = 0;

    void put(char c) {
        if (out) out[length] = c;
        ++length;
    }
    void put(char c, std::size_t times) {
        for (std::size_t i = 0; i < times; ++i) put(c);
    }
    void put(std::string_view s) {
        for (char c : s) put(c);
    }
};

using JFormatEmit = void (*)(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args);

struct JFormatHandler {
    // Characters the placeholder will write; takes its arguments.
    std::size_t (*measure)(std::string_view spec, JFormatArgCursor& args);
    // Writes them at `out`, takes the same arguments, returns the new end.
    char* (*write)(char* out, std::string_view spec, JFormatArgCursor& args);
};

// The handler of a type character (the empty handler for unknown types).
const JFormatHandler& JFormatHandlerFor(char type);

// Fill character, minimum and maximum width of a number's part, as the
// specifications write them: [fill][min digits | v][, max digits | v].
struct JFormatWidths {
    char fill;
    std::uint8_t minimum;
    std::uint8_t maximum;
};
JFormatWidths JTakeWidths(std::string_view& spec, JFormatArgCursor& args, char defaultFill,
                          std::uint8_t defaultMaximum);

// The per-type emitters.
void JEmitSigned(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args);
void JEmitUnsigned(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args);
void JEmitHex(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args);
void JEmitReal(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args);
