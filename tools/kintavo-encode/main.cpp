// kintavo-encode: the recorder's capture pipeline on the command line, from
// binary PPM frames to the GIF the recorder would write for them.
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "core/memory.h"
#include "app/animation_save.h"
#include "gif/animation_stream.h"
#include "tools/kintavo-encode/encode_frames.h"
#include "tools/kintavo-encode/encode_seam.h"
#include "tools/kintavo-encode/frame_source.h"
#include "tools/kintavo-encode/gif_output.h"
#include "tools/kintavo-encode/options.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "kintavo-encode: %s\n", message.c_str());
    return code;
}

// The memory manager ends the process with code 0 after its hook; a tool
// must report the failure instead (the exit removes a temporary output).
void OutOfMemory(void*, std::int16_t) {
    std::fputs("kintavo-encode: out of memory\n", stderr);
    std::exit(kFailed);
}

// The animation's bytes, freed on every way out of main.
struct OwnedStream {
    AnimationStream stream;
    OwnedStream() { Reset(stream); }
    ~OwnedStream() { Dispose(stream); }
};

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    EncodeOptions options;
    std::string message;
    if (!ParseEncodeOptions(argc, argv, options, message)) return Fail(kBadInput, message);
    if (options.help) {
        std::fputs(EncodeUsage(), stdout);
        return 0;
    }
    if (options.output.empty() && isatty(fileno(stdout)))
        return Fail(kBadInput, "standard output is a terminal; give -o FILE or redirect it");
    // The output first: a target that cannot be written fails before any
    // frame is read.
    GifOutput output;
    if (!OpenGifOutput(output, options.output, message)) return Fail(kFailed, message);
    EncodeScreen screen;
    InstallEncodeSeam(screen);
    JSetFatalHook(OutOfMemory, nullptr);

    FrameSource source;
    OpenFrameSource(source, options.inputs);
    OwnedStream owned;
    const EncodeResult result = EncodeFrames(source, options, screen, owned.stream, message);
    CloseFrameSource(source);
    if (result != EncodeResult::Encoded) {
        AbandonGifOutput(output);
        return Fail(result == EncodeResult::BadInput ? kBadInput : kFailed, message);
    }
    // --optimize writes what the recorder's Save writes: the smaller file
    // of the size pass, or the plain one when the pass cannot make it
    // smaller (the heap too short for it included).
    AnimationStream optimized{};
    const bool smaller = options.optimize && OptimizeForSave(owned.stream, options.explorer, optimized);
    const bool finished = FinishGifOutput(output, smaller ? optimized : owned.stream, message);
    Dispose(optimized); // an empty stream holds nothing to give back
    return finished ? 0 : Fail(kFailed, message);
}
