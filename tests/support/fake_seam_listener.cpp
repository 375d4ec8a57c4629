// Installs fresh fake seams before every test of the native test binary.
#include <gtest/gtest.h>

#include "tests/support/fake_seam.h"
#include "tests/support/fake_view_seam.h"

namespace {

// Every test starts from a fresh fake.
class FakeSeamListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        InstallFakeSeam();
        InstallFakeViewSeam();
    }
};
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FakeSeamListener);
    return true;
}();

} // namespace
