#include "tools/kintavo-encode/frame_source.h"

#include <cerrno>
#include <cstring>

namespace {

// Reads come from a buffer this large: one read() call brings in a good
// part of a frame, not 4 KiB of it.
constexpr std::size_t kInputBuffer = std::size_t(1) << 20;

std::string Where(const FrameSource& source, long frame) {
    std::string where = "frame " + std::to_string(frame);
    if (!source.fileName.empty()) where += " (" + source.fileName + ")";
    return where;
}

// Makes the next input current; false when none is left.
bool OpenNextInput(FrameSource& source, std::string& message) {
    CloseFrameSource(source);
    if (source.nextInput >= source.inputs.size()) return false;
    const std::string& name = source.inputs[source.nextInput++];
    if (name == "-") {
        source.file = stdin;
        source.fileName.clear();
        // Before its first read only: the process reads standard input once,
        // and its buffer lives as long as the process.
        static char stdinBuffer[kInputBuffer];
        static const bool buffered = std::setvbuf(stdin, stdinBuffer, _IOFBF, sizeof stdinBuffer) == 0;
        (void)buffered;
        return true;
    }
    source.file = std::fopen(name.c_str(), "rb");
    source.fileName = name;
    if (!source.file) {
        message = Where(source, source.frameCount + 1) + ": cannot open: " + std::strerror(errno);
        return false;
    }
    source.buffer.resize(kInputBuffer); // a file is closed before the next is opened
    std::setvbuf(source.file, source.buffer.data(), _IOFBF, source.buffer.size());
    return true;
}

} // namespace

void SwapRedAndBlue(std::span<std::uint8_t> pixels) {
    // Written byte by byte with no dependence between pixels, so that the
    // compiler turns it into vector shuffles, many pixels a step.
    std::uint8_t* p = pixels.data();
    const std::size_t whole = pixels.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint8_t red = p[i];
        p[i] = p[i + 2];
        p[i + 2] = red;
    }
}

void OpenFrameSource(FrameSource& source, const std::vector<std::string>& inputs) {
    source = FrameSource{};
    source.inputs = inputs.empty() ? std::vector<std::string>{"-"} : inputs;
}

bool ReadFramePixels(FrameSource& source, const FrameRows& rows, std::string& message) {
    source.pixelsPending = false;
    const int frameWidth = source.size.width;
    const std::size_t rowBytes = std::size_t(frameWidth) * 3;
    const std::size_t frameBytes = rowBytes * std::size_t(source.size.height);
    std::size_t got = 0;
    auto read = [&](std::uint8_t* to, std::size_t bytes) {
        const std::size_t n = std::fread(to, 1, bytes, source.file);
        got += n;
        return n == bytes;
    };
    for (int y = 0; y < source.size.height; ++y) {
        const int areaRow = y - rows.top;
        bool whole = true;
        if (areaRow < 0 || areaRow >= rows.height) {
            whole = read(source.skipped.data(), rowBytes);
        } else {
            std::uint8_t* to = rows.first + areaRow * rows.step;
            const std::size_t before = std::size_t(rows.left) * 3, inside = std::size_t(rows.width) * 3;
            whole = read(source.skipped.data(), before) && read(to, inside) &&
                    read(source.skipped.data(), rowBytes - before - inside);
            // The row is still in the cache: red and blue change places there.
            SwapRedAndBlue({to, inside});
        }
        if (whole) continue;
        message = Where(source, source.frameCount) + ": ";
        if (std::ferror(source.file)) message += std::string("read error: ") + std::strerror(errno);
        else message += "truncated frame (" + std::to_string(got) + " of " + std::to_string(frameBytes) + " pixel bytes)";
        return false;
    }
    return true;
}

FrameRead ReadNextFrame(FrameSource& source, std::string& message) {
    if (source.pixelsPending && !ReadFramePixels(source, FrameRows{nullptr, 0, 0, 0, 0, 0}, message))
        return FrameRead::Bad;
    long number = source.frameCount + 1;
    PpmHeader header;
    std::string problem;
    for (;;) {
        if (!source.file) {
            message.clear();
            if (!OpenNextInput(source, message)) {
                if (!message.empty()) return FrameRead::Bad;
                if (source.frameCount == 0) {
                    message = "frame 1: no PPM frames in the input";
                    return FrameRead::Bad;
                }
                return FrameRead::End;
            }
        }
        PpmRead read = ReadPpmHeader(source.file, header, problem);
        if (read == PpmRead::Image) break;
        if (read == PpmRead::Bad) {
            message = Where(source, number) + ": " + problem;
            return FrameRead::Bad;
        }
        CloseFrameSource(source); // End of this input: go on with the next
    }
    if (source.frameCount == 0) {
        source.size = header;
        source.skipped.assign(std::size_t(header.width) * 3, 0);
    } else if (header.width != source.size.width || header.height != source.size.height) {
        message = Where(source, number) + ": size " + std::to_string(header.width) + "x" +
                  std::to_string(header.height) + " differs from the first frame's " +
                  std::to_string(source.size.width) + "x" + std::to_string(source.size.height);
        return FrameRead::Bad;
    }
    source.frameCount = number;
    source.pixelsPending = true;
    return FrameRead::Frame;
}

std::string FrameLabel(const FrameSource& source) { return Where(source, source.frameCount); }

void CloseFrameSource(FrameSource& source) {
    if (source.file && source.file != stdin) std::fclose(source.file);
    source.file = nullptr;
}
