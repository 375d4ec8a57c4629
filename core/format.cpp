// The format engine's two passes and its three output modes. Both passes
// walk the format in the same way and run the same handlers on the same
// arguments, so the written length always equals the measured length.
#include "core/format.h"


#include "core/format_handlers.h"
#include "core/format_syntax.h"
#include "core/memory.h"

namespace {

// The placeholders work on views of the caller's format: nothing is copied
// and nothing is written into it.
std::size_t MeasurePass(std::string_view format, std::span<const JFormatArg> args) {
    JFormatArgCursor cursor(args);
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < format.size();) {
        const JFormatPiece piece = JNextFormatPiece(format, pos);
        if (piece.kind == JFormatPieceKind::Literal) ++length;
        else if (piece.kind == JFormatPieceKind::Placeholder)
            length += JFormatHandlerFor(piece.type).measure(piece.spec, cursor);
    }
    return length;
}

char* WritePass(char* out, std::string_view format, std::span<const JFormatArg> args) {
    JFormatArgCursor cursor(args);
    for (std::size_t pos = 0; pos < format.size();) {
        const JFormatPiece piece = JNextFormatPiece(format, pos);
        if (piece.kind == JFormatPieceKind::Literal) *out++ = piece.literal;
        else if (piece.kind == JFormatPieceKind::Placeholder)
            out = JFormatHandlerFor(piece.type).write(out, piece.spec, cursor);
    }
    *out = 0;
    return out;
}

std::string_view View(const char* format) { return format ? std::string_view(format) : std::string_view(); }

char* MeasuredFormat(const char* format, std::span<const JFormatArg> args, void* (*allocate)(std::int32_t)) {
    const std::string_view f = View(format);
    const std::size_t length = MeasurePass(f, args);
    auto* text = static_cast<char*>(allocate(static_cast<std::int32_t>(length + 1)));
    WritePass(text, f, args);
    return text;
}

} // namespace

std::size_t JFormatLengthV(const char* format, std::span<const JFormatArg> args) {
    return MeasurePass(View(format), args);
}

char* JFormatV(const char* format, std::span<const JFormatArg> args) { return MeasuredFormat(format, args, JAlloc); }

char* JFormatTempV(const char* format, std::span<const JFormatArg> args) {
    return MeasuredFormat(format, args, JTempAlloc);
}

char* JFormatIntoV(char* buffer, const char* format, std::span<const JFormatArg> args) {
    WritePass(buffer, View(format), args);
    return buffer;
}
