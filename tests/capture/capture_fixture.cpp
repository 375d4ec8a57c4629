/*
 * Supplies the artificial screen, recording steps and decoder that the capture tests share.
 * MakeScreen installs a callback that turns the pixel vector into grab images, Begin starts the
 * capture, and Frame takes one step at a time into the stream. Decode then saves that stream and
 * replays the file into full pictures. captureState and depthState live outside the fixture
 * object, so SetUp must run before a recording and TearDown after it, also between the cases of a
 * table test.
 */
#include "tests/capture/capture_fixture.h"

#include <cstring>

#include "app/animation_save.h"
#include "gif/gif_writer.h"
#include "gif/lzw_encoder.h"
#include "tests/gif/gif_check.h"
#include "tests/support/fake_seam.h"

// Red equals the index, which keeps the computed entries distinct; entry 2, for example, is (2,
// 74, 199). The fixed entries are set last, over the computed ones.
std::vector<std::uint8_t> TestPalette() {
    std::vector<std::uint8_t> rgb(768);
    for (int i = 0; i < 256; ++i) {
        rgb[3 * i] = static_cast<std::uint8_t>(i);
        rgb[3 * i + 1] = static_cast<std::uint8_t>((i * 37) & 0xFF);
        rgb[3 * i + 2] = static_cast<std::uint8_t>((i * 91 + 17) & 0xFF);
    }
    auto set = [&](int i, int r, int g, int b) {
        rgb[3 * i] = std::uint8_t(r), rgb[3 * i + 1] = std::uint8_t(g), rgb[3 * i + 2] = std::uint8_t(b);
    };
    set(0, 0, 0, 0);
    set(1, 255, 0, 0);
    set(77, 0, 200, 0);
    set(200, 255, 255, 255);
    return rgb;
}

// The global capture state outlives the fixture object, so it is put back here along with the
// members.
void CaptureTest::SetUp() {
    InitCaptureTables();
    LzwAllocate();
    source = {{}, RecordingSize::Full, 1, 1, "Anonymous"};
    options = {1, 1, 1, 0, 333};
    Dispose(stream); // table tests run SetUp again for each case
    Reset(stream);
    EndAnimationCapture();
    depthState = DepthState::Unknown;
    captureState.mode = CaptureMode::NoMode;
    grabs = 0;
    // Makes the next Frame call count as the first one of an animation.
    frameCount = 0;
}

// Table tests call this after each case and GoogleTest calls it once more, so the image pointers
// are nulled to keep a freed image from being freed again.
void CaptureTest::TearDown() {
    EndAnimationCapture();
    for (JDibImage** image : {&captureState.grabImage, &captureState.previousGrab}) {
        JFreeDibImage(*image);
        *image = nullptr;
    }
    Dispose(stream);
}

void CaptureTest::MakeScreen(int depth, int width, int height, std::uint32_t fill) {
    Fake().depth = depth;
    screenWidth = width;
    screenHeight = height;
    screen.assign(std::size_t(width) * height, fill);
    // The callback reads the live vector through this, so Pixel and FillRect changes appear in the
    // next grab without another MakeScreen.
    Fake().screen = [this](int x, int y, bool, JDibImage* image) {
        ++grabs;
        const std::uint32_t rowBytes = JDibRowBytes(*image);
        for (int row = 0; row < image->height; ++row) {
            // Rows are stored bottom-up: with a height of 2, screen row 0 goes to the second row
            // of the buffer.
            std::uint8_t* to = image->pixels + std::size_t(image->height - 1 - row) * rowBytes;
            // The 1-bit case only ORs bits in, so old contents must be cleared first.
            std::memset(to, 0, rowBytes);
            for (int i = 0; i < image->width; ++i) {
                const std::uint32_t v = Pixel(x + i, y + row);
                switch (image->bitsPerPixel) {
                // The leftmost pixel is the highest bit: i = 10 lands in byte 1, bit 5.
                case 1: to[i / 8] |= std::uint8_t((v & 1) << (7 - i % 8)); break;
                case 8: to[i] = std::uint8_t(v); break;
                default:
                    // Blue comes first, so 0x191AE6 is stored as E6 1A 19.
                    to[3 * i] = std::uint8_t(v);
                    to[3 * i + 1] = std::uint8_t(v >> 8);
                    to[3 * i + 2] = std::uint8_t(v >> 16);
                }
            }
        }
        return true;
    };
}

// right and bottom are exclusive. Nothing is clipped, so the rectangle must lie within the screen.
void CaptureTest::FillRect(int left, int top, int right, int bottom, std::uint32_t value) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) Pixel(x, y) = value;
}

void CaptureTest::Begin(int left, int top, int width, int height) {
    // A failed assertion leaves only Begin; the calling test goes on.
    ASSERT_EQ(CheckRecordingDepth(), DepthState::Allowed);
    // The area is filled top, left, bottom, right: Begin(10, 20, 30, 40) gives {20, 10, 60, 40}.
    source.area = {std::int16_t(top), std::int16_t(left), std::int16_t(top + height), std::int16_t(left + width)};
    BeginAnimationCapture(stream, source);
}

bool CaptureTest::Frame(bool grabbed) {
    // frameCount grows only on Added, so after a failed first step the next call is again made as
    // the first frame.
    if (CaptureFrame(stream, options, frameCount == 0, grabbed) != FrameResult::Added) return false;
    ++frameCount;
    return true;
}

std::vector<std::uint8_t> CaptureTest::SavedFile() {
    std::vector<std::uint8_t> file;
    // Appends each delivered block to the vector that arrives through the user pointer.
    auto collect = [](void* user, const void* bytes, std::uint32_t count) {
        auto* to = static_cast<std::vector<std::uint8_t>*>(user);
        to->insert(to->end(), static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count);
        return true;
    };
    EXPECT_TRUE(WriteAnimation(stream, collect, &file));
    return file;
}

// On a decoding error this records a test failure and returns what it has so far, so callers check
// frames.size() before indexing.
DecodedAnimation CaptureTest::Decode() {
    const std::vector<std::uint8_t> file = SavedFile();

    DecodedAnimation result;
    int error = 0;
    DecodedGif gif = DecodeWithGiflib(file, &error);
    EXPECT_TRUE(gif) << "giflib error " << error;
    if (!gif) return result;
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    const ColorMapObject* map = gif->SColorMap;
    EXPECT_TRUE(map);
    if (!map) return result;
    result.colourBits = map->BitsPerPixel;
    for (int i = 0; i < map->ColorCount; ++i) {
        result.colourTable.push_back(map->Colors[i].Red);
        result.colourTable.push_back(map->Colors[i].Green);
        result.colourTable.push_back(map->Colors[i].Blue);
    }
    // The top byte is set, so an undrawn pixel equals no 0xRRGGBB colour. The canvas is carried
    // from frame to frame.
    std::vector<std::uint32_t> canvas(std::size_t(result.width) * result.height, 0xFF000000u); // never drawn
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        ShownFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        // A local table, when the frame has one, stands for the global table.
        const ColorMapObject* colours = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : map;
        if (image.ImageDesc.ColorMap)
            for (int k = 0; k < colours->ColorCount; ++k)
                frame.localTable.insert(frame.localTable.end(),
                                        {colours->Colors[k].Red, colours->Colors[k].Green, colours->Colors[k].Blue});
        GraphicsControlBlock gcb{};
        if (DGifSavedExtensionToGCB(gif.get(), i, &gcb) == GIF_OK) {
            frame.transparent = gcb.TransparentColor != NO_TRANSPARENT_COLOR;
            frame.transparentIndex = gcb.TransparentColor;
            frame.delay = gcb.DelayTime;
        }
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const int index = image.RasterBits[y * frame.width + x];
                // A transparent pixel leaves what earlier frames drew.
                if (frame.transparent && index == frame.transparentIndex) continue;
                EXPECT_LT(index, colours->ColorCount) << "frame " << i;
                const GifColorType& c = colours->Colors[index];
                canvas[std::size_t(frame.top + y) * result.width + frame.left + x] =
                    (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
            }
        frame.picture = canvas;
        result.frames.push_back(std::move(frame));
    }
    return result;
}
