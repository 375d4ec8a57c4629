// The handler table of the format engine: one entry per type character.
#include "core/format_handlers.h"

#include <array>

namespace {

void EmitCharacter(JFormatSink& sink, std::string_view, JFormatArgCursor& args) {
    sink.put(static_cast<char>(args.integer() & 0xFF));
}

void EmitText(JFormatSink& sink, std::string_view, JFormatArgCursor& args) {
    for (const char* s = args.text(); *s; ++s) sink.put(*s);
}

void EmitPercent(JFormatSink& sink, std::string_view, JFormatArgCursor&) { sink.put('%'); }

// Unknown types write nothing and take no argument.
void EmitNothing(JFormatSink&, std::string_view, JFormatArgCursor&) {}

// Both fields of a handler run the same emitter, counting or writing.
template <JFormatEmit Emit>
std::size_t Measure(std::string_view spec, JFormatArgCursor& args) {
    JFormatSink sink;
    Emit(sink, spec, args);
    return sink.length;
}

template <JFormatEmit Emit>
char* Write(char* out, std::string_view spec, JFormatArgCursor& args) {
    JFormatSink sink{out};
    Emit(sink, spec, args);
    return out + sink.length;
}

template <JFormatEmit Emit>
constexpr JFormatHandler kHandler{Measure<Emit>, Write<Emit>};

constexpr std::array<JFormatHandler, 256> kHandlers = [] {
    std::array<JFormatHandler, 256> table{};
    table.fill(kHandler<EmitNothing>);
    table['d'] = kHandler<JEmitSigned>;
    table['u'] = kHandler<JEmitUnsigned>;
    table['x'] = kHandler<JEmitHex>;
    table['c'] = kHandler<EmitCharacter>;
    table['s'] = kHandler<EmitText>;
    table['f'] = kHandler<JEmitReal>;
    table['%'] = kHandler<EmitPercent>;
    return table;
}();

} // namespace

const JFormatHandler& JFormatHandlerFor(char type) { return kHandlers[static_cast<unsigned char>(type)]; }
