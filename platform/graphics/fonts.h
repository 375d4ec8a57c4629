// Font faces and their instances. Instances live until framework end; at
// most six of them hold a platform font handle at a time, the others get
// one again when they are next selected.
#pragma once

#include <cstdint>

#include "core/list.h"
#include "core/platform_handles.h"

enum JFontStyle : std::uint16_t {
    kFontItalic = 1,
    kFontOutline = 2,
    kFontBold = 4,
};

struct JFont;

// One per face name, kept for the program's life.
struct JFontFace {
    char* name; // owned
    JList* fonts; // its JFont instances
};

struct JFont {
    JFontFace* face;
    std::int16_t size; // the platform cell height in pixels
    std::uint16_t style; // JFontStyle bits
    double scale; // width scale, 1.0 = the face's own width
    std::int16_t useCount;
    std::int16_t ascent, descent;
    std::int16_t leadingAbove; // external leading / 2
    std::int16_t leadingBelow; // the rest of it
    JFontHandle handle; // null while not in the handle cache
    std::int32_t charWidth; // width asked of the platform, 0 for scale 1.0
    JListNode* cacheNode;
    std::int16_t selectionCount; // contexts it is selected into
};

// The system face when `name` is null.
inline constexpr const char* kSystemFace = "MS Sans Serif";

// The face of that name (exact comparison), added on first use; null if the
// platform cannot make a font of it.
JFontFace* JFontFaceNamed(const char* name);

// The number of faces, and the face of a 1-based index (0 counts as 1; null
// past the end). The first call adds every TrueType face of the ANSI
// character set the display offers.
std::int16_t JFontFaceCount();
JFontFace* JFontFaceAt(std::int16_t index);

// The instance of `face` with equal size, style and scale, with one more
// use; else a new instance with one use. Null for a null face or when the
// platform cannot make the font.
JFont* JGetFont(JFontFace* face, std::int16_t size, std::uint16_t style, double scale);

// Gives back one use; instances stay in their face until framework end.
void JReleaseFont(JFont* font);

// The font's platform handle, made again if the cache dropped it.
JFontHandle JFontHandleOf(JFont* font);

// How many fonts hold a platform handle now.
std::int16_t JCachedFontHandles();

// Releases every handle and every face (framework end).
void JEndFonts();
