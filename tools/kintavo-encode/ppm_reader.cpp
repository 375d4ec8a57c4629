#include "tools/kintavo-encode/ppm_reader.h"

#include <cerrno>
#include <cstring>

namespace {

// The input could not be read (an I/O error, or a name that is a directory).
std::string ReadError() { return std::string("read error: ") + std::strerror(errno); }

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Skips whitespace and comments ('#' to the end of the line) between header
// fields; returns the first other character (or EOF).
int SkipSeparators(InputBuffer& in) {
    int c = NextByte(in);
    for (;;) {
        if (c == '#') {
            while (c != EOF && c != '\n' && c != '\r') c = NextByte(in);
        } else if (IsSpace(c)) {
            c = NextByte(in);
        } else {
            return c;
        }
    }
}

enum class Field { Ok, Missing, TooLarge };

// Reads one decimal header field. Values above `cap` are only reported as
// too large, so a huge number cannot overflow.
Field ReadField(InputBuffer& in, long cap, bool last, long& value) {
    int c = SkipSeparators(in);
    if (c < '0' || c > '9') return Field::Missing;
    value = 0;
    bool tooLarge = false;
    while (c >= '0' && c <= '9') {
        if (!tooLarge) {
            value = value * 10 + (c - '0');
            if (value > cap) tooLarge = true;
        }
        c = NextByte(in);
    }
    // The field ends with one whitespace character (after maxval it is the
    // only separator before the pixels) or a comment.
    if (c == '#' && !last) {
        PutBackByte(in);
    } else if (!IsSpace(c)) {
        return Field::Missing;
    }
    return tooLarge ? Field::TooLarge : Field::Ok;
}

} // namespace

PpmRead ReadPpmHeader(InputBuffer& in, PpmHeader& header, std::string& problem) {
    int c = NextByte(in);
    while (IsSpace(c)) c = NextByte(in);
    if (c == EOF) {
        // A failed read is no end of the input: the frames after it are lost.
        if (!in.failed) return PpmRead::End;
        problem = ReadError();
        return PpmRead::Bad;
    }
    int c2 = NextByte(in);
    // The magic number is a token of its own: "P65 4 255" is no P6 header
    // of width 5. A comment may follow it at once.
    int c3 = NextByte(in);
    if (c != 'P' || c2 != '6' || !(IsSpace(c3) || c3 == '#')) {
        const bool separated = IsSpace(c3) || c3 == '#';
        if (c == 'P' && c2 == '6')
            problem = "bad PPM header (P6 not followed by whitespace)";
        else if (c == 'P' && c2 >= '1' && c2 <= '7' && separated)
            problem = std::string("not a binary PPM (P") + static_cast<char>(c2) + " instead of P6)";
        else
            problem = "not a binary PPM (no P6 header)";
        return PpmRead::Bad;
    }
    PutBackByte(in);
    long width = 0, height = 0, maxval = 0;
    Field w = ReadField(in, kPpmMaxSide, false, width);
    Field h = w == Field::Missing ? Field::Missing : ReadField(in, kPpmMaxSide, false, height);
    Field m = h == Field::Missing ? Field::Missing : ReadField(in, 65535, true, maxval);
    if (m == Field::Missing) {
        problem = "bad or truncated PPM header";
        return PpmRead::Bad;
    }
    if (w == Field::TooLarge || h == Field::TooLarge) {
        problem = std::string("image ") + (w == Field::TooLarge ? "width" : "height") +
                  " above 32767: width and height must be 1 to 32767";
        return PpmRead::Bad;
    }
    if (width == 0 || height == 0) {
        problem = "image size " + std::to_string(width) + "x" + std::to_string(height) +
                  ": width and height must be 1 to 32767";
        return PpmRead::Bad;
    }
    if (m == Field::TooLarge || maxval != 255) {
        problem = "maxval " + (m == Field::TooLarge ? std::string("above 65535") : std::to_string(maxval)) +
                  " (only 255 is supported)";
        return PpmRead::Bad;
    }
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return PpmRead::Image;
}
