#include "tools/kintavo-encode/frame_source.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace {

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
        return true;
    }
    source.file = std::fopen(name.c_str(), "rb");
    source.fileName = name;
    if (!source.file) {
        message = Where(source, source.frameCount + 1) + ": cannot open: " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

void OpenFrameSource(FrameSource& source, const std::vector<std::string>& inputs) {
    source = FrameSource{};
    source.inputs = inputs.empty() ? std::vector<std::string>{"-"} : inputs;
}

FrameRead ReadNextFrame(FrameSource& source, std::string& message) {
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
        source.pixelBytes = std::size_t(header.width) * std::size_t(header.height) * 3;
        source.pixels.reset(new (std::nothrow) std::uint8_t[source.pixelBytes]);
        if (!source.pixels) {
            message = Where(source, number) + ": " + std::to_string(header.width) + "x" +
                      std::to_string(header.height) + " is too large to hold in memory";
            return FrameRead::Bad;
        }
    } else if (header.width != source.size.width || header.height != source.size.height) {
        message = Where(source, number) + ": size " + std::to_string(header.width) + "x" +
                  std::to_string(header.height) + " differs from the first frame's " +
                  std::to_string(source.size.width) + "x" + std::to_string(source.size.height);
        return FrameRead::Bad;
    }
    if (!ReadPpmPixels(source.file, {source.pixels.get(), source.pixelBytes}, problem)) {
        message = Where(source, number) + ": " + problem;
        return FrameRead::Bad;
    }
    source.frameCount = number;
    return FrameRead::Frame;
}

std::string FrameLabel(const FrameSource& source) { return Where(source, source.frameCount); }

void CloseFrameSource(FrameSource& source) {
    if (source.file && source.file != stdin) std::fclose(source.file);
    source.file = nullptr;
}
