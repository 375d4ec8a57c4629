#include "app/test_hooks.h"

#include <cstdlib>

#include "app/animation.h"
#include "app/test_frames.h"
#include "platform/test_hooks.h"

namespace {

// The text is the number of frames.
void FramesHook(const char* count, void*) {
    AppendTestFrames(animationStream, static_cast<unsigned>(std::strtoul(count, nullptr, 10)));
}

} // namespace

void InstallTestHooks() { JSetTestHook(3, FramesHook, nullptr); }
