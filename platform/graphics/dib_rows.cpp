#include "platform/graphics/dib_rows.h"

#include <cstring>

namespace {

constexpr LONG kPixelsPerMetre = 2834;

// A header with room for the largest colour table any variant needs.
struct DibHeader {
    BITMAPINFOHEADER header;
    union {
        RGBQUAD colours[256];
        WORD paletteIndices[256];
    };
};

void FillHeader(DibHeader& info, const JDibImage& image, int bitmapHeight) {
    std::memset(&info, 0, sizeof info);
    BITMAPINFOHEADER& h = info.header;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = image.width;
    // The whole bitmap's height: the scan range picks the rows.
    h.biHeight = bitmapHeight;
    h.biPlanes = 1;
    h.biBitCount = image.bitsPerPixel;
    h.biCompression = BI_RGB;
    h.biXPelsPerMeter = kPixelsPerMetre;
    h.biYPelsPerMeter = kPixelsPerMetre;
}

// The memory context a read runs in, with the source's palette selected.
class ReadContext {
  public:
    explicit ReadContext(HPALETTE palette) : dc_(CreateCompatibleDC(nullptr)) {
        if (dc_ && palette) oldPalette_ = SelectPalette(dc_, palette, FALSE);
    }
    ~ReadContext() {
        if (!dc_) return;
        if (oldPalette_) SelectPalette(dc_, oldPalette_, FALSE);
        DeleteDC(dc_);
    }
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
    HPALETTE oldPalette_ = nullptr;
};

// Black and white: bit 0 is black, bit 1 white.
bool ReadOneBit(DibHeader& info, HDC dc, const JDibSource& source, UINT startScan, UINT lines, void* out) {
    info.header.biClrUsed = 2;
    info.colours[1] = {255, 255, 255, 0};
    return GetDIBits(dc, source.bitmap, startScan, lines, out, reinterpret_cast<BITMAPINFO*>(&info),
                     DIB_RGB_COLORS) == static_cast<int>(lines);
}

// The table names palette entries 0 to 255 in order, so every value read is
// an index into the context's palette: the system palette's copy.
bool ReadEightBit(DibHeader& info, HDC dc, const JDibSource& source, UINT startScan, UINT lines, void* out) {
    info.header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) info.paletteIndices[i] = static_cast<WORD>(i);
    return GetDIBits(dc, source.bitmap, startScan, lines, out, reinterpret_cast<BITMAPINFO*>(&info),
                     DIB_PAL_COLORS) == static_cast<int>(lines);
}

bool ReadTrueColour(DibHeader& info, HDC dc, const JDibSource& source, UINT startScan, UINT lines, void* out) {
    return GetDIBits(dc, source.bitmap, startScan, lines, out, reinterpret_cast<BITMAPINFO*>(&info),
                     DIB_RGB_COLORS) == static_cast<int>(lines);
}

using RowReader = bool (*)(DibHeader&, HDC, const JDibSource&, UINT, UINT, void*);

RowReader ReaderFor(int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1: return ReadOneBit;
    case 8: return ReadEightBit;
    case 24: return ReadTrueColour;
    default: return nullptr;
    }
}

} // namespace

bool JReadDibRows(JDibImage& image, int firstImageRow, const JDibSource& source, int firstBitmapRow, int lineCount) {
    RowReader read = ReaderFor(image.bitsPerPixel);
    if (!read || !source.bitmap || image.width != source.width || lineCount <= 0) return false;
    if (firstBitmapRow < 0 || firstBitmapRow + lineCount > source.height) return false;
    if (firstImageRow < 0 || firstImageRow + lineCount > image.height) return false;

    ReadContext dc(image.bitsPerPixel == 8 ? source.palette : nullptr);
    if (!dc.get()) return false;
    DibHeader info;
    FillHeader(info, image, source.height);
    // Device-independent rows count from the bottom of the bitmap.
    const UINT startScan = static_cast<UINT>(source.height - firstBitmapRow - lineCount);
    std::uint8_t* out = image.pixels + std::size_t(firstImageRow) * JDibRowBytes(image);
    return read(info, dc.get(), source, startScan, static_cast<UINT>(lineCount), out);
}
