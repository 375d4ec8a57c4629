#include "app/test_hooks.h"

#include <cstdio>
#include <cstdlib>

#include "app/animation.h"
#include "app/animation_save.h"
#include "app/area_selection.h"
#include "app/recording.h"
#include "app/test_frames.h"
#include "platform/test_hooks.h"

namespace {

void BeginSelectionHook(const char*, void*) { BeginAreaSelection(); }

bool WriteToFile(void* user, const void* bytes, std::uint32_t count) {
    return std::fwrite(bytes, 1, count, static_cast<FILE*>(user)) == count;
}

void SaveHook(const char* path, void*) {
    StopRecording();
    if (FILE* file = std::fopen(path, "wb")) {
        SaveAnimation(animationStream, WriteToFile, file);
        std::fclose(file);
    }
}

// The text is the number of frames.
void FramesHook(const char* count, void*) {
    AppendTestFrames(animationStream, static_cast<unsigned>(std::strtoul(count, nullptr, 10)));
}

} // namespace

void InstallTestHooks() {
    JSetTestHook(1, BeginSelectionHook, nullptr);
    JSetTestHook(2, SaveHook, nullptr);
    JSetTestHook(3, FramesHook, nullptr);
}
