// Faces, instances and the cache of platform font handles.
#include "platform/graphics/fonts.h"

#include <windows.h>

#include <cmath>
#include <cstring>

#include "core/memory.h"
#include "platform/graphics/port_internal.h"

namespace {

// The limit is soft. TrimCache drops at most one handle for each one made and passes over fonts
// that are selected, so the cache can stay above six while they are in use.
constexpr std::uint16_t kMaxCachedHandles = 6;

JList* faces = nullptr;
// A font is appended when its handle is made and does not move when it is used again, so the order
// is by age of the handle, not by last use.
JList* cache = nullptr; // fonts holding a handle, oldest first
bool facesEnumerated = false;

JList* Faces() {
    if (!faces) faces = JNewList();
    return faces;
}

JList* Cache() {
    if (!cache) cache = JNewList();
    return cache;
}

char* CopyText(const char* text) {
    std::size_t n = std::strlen(text);
    char* copy = static_cast<char*>(JAlloc(static_cast<std::int32_t>(n + 1)));
    std::memcpy(copy, text, n + 1);
    return copy;
}

// A positive lfHeight asks for the cell height, and a width of 0 leaves the face its own width.
// Only bold and italic reach the platform: style 5 gives weight 700 and italic, while kFontOutline
// changes nothing here.
HFONT MakePlatformFont(const char* name, const JFont& font, int width) {
    LOGFONTA description{};
    description.lfHeight = font.size;
    description.lfWidth = width;
    description.lfWeight = font.style & kFontBold ? 700 : 400;
    description.lfItalic = font.style & kFontItalic ? 1 : 0;
    description.lfCharSet = ANSI_CHARSET;
    // The description starts zeroed, so copying at most 31 characters leaves a terminator; a
    // longer name is cut.
    std::strncpy(description.lfFaceName, name, LF_FACESIZE - 1);
    return CreateFontIndirectA(&description);
}

// Drops the handle of the oldest cached font that no context holds; never
// the one just made, which is about to be selected.
void TrimCache(const JFont* fresh) {
    JList* list = Cache();
    if (JListCount(list) <= kMaxCachedHandles) return;
    for (auto* font = static_cast<JFont*>(JListFirst(list)); font; font = static_cast<JFont*>(JListNext(list))) {
        // The fresh font is already in the list and its selectionCount may still be 0, so only the
        // comparison keeps its handle from being dropped.
        if (font->selectionCount != 0 || font == fresh) continue;
        JListRemoveCurrent(list);
        DeleteObject(font->handle);
        font->handle = nullptr;
        font->cacheNode = nullptr;
        return;
    }
}

// Makes the handle and, the first time, the metrics (read on the display).
bool MakeHandle(JFont* font) {
    HDC display = JContexts().display;
    HFONT handle = MakePlatformFont(font->face->name, *font, font->charWidth);
    if (!handle) return false;
    // A scaled font is first made at its natural width to be measured. With an average width of 7
    // and a scale of 1.5, 10.5 rounds to a charWidth of 11. That width is kept, so making the
    // handle again later skips this step.
    if (font->scale != 1.0 && font->charWidth == 0) {
        TEXTMETRICA metrics{};
        HGDIOBJ previous = SelectObject(display, handle);
        GetTextMetricsA(display, &metrics);
        SelectObject(display, previous);
        long width = std::lround(metrics.tmAveCharWidth * font->scale);
        // At least 1, because 0 would ask the platform for the face's own width.
        font->charWidth = width < 1 ? 1 : static_cast<std::int32_t>(width);
        DeleteObject(handle);
        handle = MakePlatformFont(font->face->name, *font, font->charWidth);
        if (!handle) return false;
    }
    TEXTMETRICA metrics{};
    HGDIOBJ previous = SelectObject(display, handle);
    GetTextMetricsA(display, &metrics);
    SelectObject(display, previous);
    font->ascent = static_cast<std::int16_t>(metrics.tmAscent);
    font->descent = static_cast<std::int16_t>(metrics.tmDescent);
    font->leadingAbove = static_cast<std::int16_t>(metrics.tmExternalLeading / 2);
    // The odd pixel goes below: a leading of 3 gives 1 above and 2 below.
    font->leadingBelow = static_cast<std::int16_t>(metrics.tmExternalLeading - metrics.tmExternalLeading / 2);
    font->handle = handle;
    font->cacheNode = JListAppendNode(Cache(), font);
    TrimCache(font);
    return true;
}

int CALLBACK AddTrueTypeFace(const LOGFONTA* description, const TEXTMETRICA*, DWORD type, LPARAM) {
    // JFontFaceNamed adds nothing for a name already listed, so faces used before the enumeration
    // keep their places.
    if ((type & TRUETYPE_FONTTYPE) && description->lfCharSet == ANSI_CHARSET) JFontFaceNamed(description->lfFaceName);
    return 1;
}

void EnumerateFaces() {
    if (facesEnumerated) return;
    facesEnumerated = true;
    if (HDC display = JContexts().display) EnumFontsA(display, nullptr, AddTrueTypeFace, 0);
}

} // namespace

JFontFace* JFontFaceNamed(const char* name) {
    if (!name) name = kSystemFace;
    JList* list = Faces();
    for (auto* face = static_cast<JFontFace*>(JListFirst(list)); face; face = static_cast<JFontFace*>(JListNext(list)))
        if (std::strcmp(face->name, name) == 0) return face;
    // The probe only tests that a font can be made; its handle is deleted at once and never enters
    // the cache.
    JFont probe{};
    probe.size = 12;
    probe.scale = 1.0;
    HFONT handle = MakePlatformFont(name, probe, 0);
    if (!handle) return nullptr;
    DeleteObject(handle);
    auto* face = static_cast<JFontFace*>(JAlloc(sizeof(JFontFace)));
    *face = {CopyText(name), JNewList()};
    JListAppend(list, face);
    return face;
}

std::int16_t JFontFaceCount() {
    EnumerateFaces();
    return static_cast<std::int16_t>(JListCount(Faces()));
}

JFontFace* JFontFaceAt(std::int16_t index) {
    EnumerateFaces();
    if (index < 1) index = 1;
    JList* list = Faces();
    auto* face = static_cast<JFontFace*>(JListFirst(list));
    for (std::int16_t i = 1; face && i < index; ++i) face = static_cast<JFontFace*>(JListNext(list));
    return face;
}

JFont* JGetFont(JFontFace* face, std::int16_t size, std::uint16_t style, double scale) {
    if (!face) return nullptr;
    JList* fonts = face->fonts;
    for (auto* font = static_cast<JFont*>(JListFirst(fonts)); font; font = static_cast<JFont*>(JListNext(fonts))) {
        // The scale is compared exactly, so scales that differ only by rounding get separate
        // instances. An instance with no uses left is found here too and taken up again.
        if (font->size == size && font->style == style && font->scale == scale) {
            ++font->useCount;
            return font;
        }
    }
    auto* font = static_cast<JFont*>(JAlloc(sizeof(JFont)));
    *font = JFont{};
    font->face = face;
    font->size = size;
    font->style = style;
    font->scale = scale;
    font->useCount = 1;
    // MakeHandle puts the font in the cache only after everything that can fail, so on failure
    // nothing else points to it and it can be freed.
    if (!MakeHandle(font)) {
        JFree(font);
        return nullptr;
    }
    JListAppend(fonts, font);
    return font;
}

void JReleaseFont(JFont* font) {
    if (font && font->useCount > 0) --font->useCount;
}

// Making the handle may drop that of another unselected font. A caller that keeps the result
// without raising selectionCount can lose it when a later font is made.
JFontHandle JFontHandleOf(JFont* font) {
    if (!font) return nullptr;
    if (!font->handle) MakeHandle(font);
    return font->handle;
}

std::int16_t JCachedFontHandles() { return static_cast<std::int16_t>(JListCount(Cache())); }

// No font may still be selected into a context here, so JEndGraphics releases the port first. Font
// and face pointers held elsewhere are dead afterwards.
void JEndFonts() {
    if (faces) {
        for (auto* face = static_cast<JFontFace*>(JListFirst(faces)); face;
             face = static_cast<JFontFace*>(JListNext(faces))) {
            JList* fonts = face->fonts;
            for (auto* font = static_cast<JFont*>(JListFirst(fonts)); font;
                 font = static_cast<JFont*>(JListNext(fonts))) {
                if (font->handle) DeleteObject(font->handle);
                JFree(font);
            }
            JDisposeList(fonts);
            JFree(face->name);
            JFree(face);
        }
        JDisposeList(faces);
        faces = nullptr;
    }
    if (cache) JDisposeList(cache);
    cache = nullptr;
    facesEnumerated = false;
}
