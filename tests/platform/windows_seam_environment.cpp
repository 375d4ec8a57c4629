// The Windows tests run on the real platform seam: heap, tick and the
// program's string resources linked into the test binary.
#include <gtest/gtest.h>

#include "platform/loop/platform_seam_win.h"

namespace {

class WindowsSeamEnvironment : public testing::Environment {
  public:
    void SetUp() override { JInstallWindowsSeam(); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new WindowsSeamEnvironment);

} // namespace
