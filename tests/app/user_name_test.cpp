/*
 * Checks the user name as it is changed, loaded, emptied and cut to length, with the fake's
 * settings standing for what lasts between runs. SetUserName(nullptr) drops the name in memory but
 * leaves the stored one, so two tests call it before LoadUserName to play a restart.
 */
#include "app/user_name.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_seam.h"

namespace {

class UserNameTest : public ::testing::Test {
  protected:
    void SetUp() override { SetUserName(nullptr); }
    void TearDown() override { SetUserName(nullptr); }
};

TEST_F(UserNameTest, NothingStoredKeepsTheDefault) {
    LoadUserName();
    EXPECT_STREQ(UserName(), "Anonymous");
}

TEST_F(UserNameTest, AChangeIsStoredAndReadAtTheNextStart) {
    EXPECT_TRUE(ChangeUserName("Ada"));
    EXPECT_STREQ(UserName(), "Ada");
    EXPECT_EQ(Fake().settings["UserName"], "Ada");
    SetUserName(nullptr); // as a new run begins
    LoadUserName();
    EXPECT_STREQ(UserName(), "Ada");
}

TEST_F(UserNameTest, AnEmptyEntryRestoresAndStoresTheDefault) {
    ChangeUserName("Ada");
    EXPECT_TRUE(ChangeUserName(""));
    EXPECT_STREQ(UserName(), "Anonymous");
    // An empty entry is stored as it is, so loading has to turn it back into the default.
    EXPECT_EQ(Fake().settings["UserName"], "");
    LoadUserName();
    EXPECT_STREQ(UserName(), "Anonymous");
}

TEST_F(UserNameTest, ALongEntryIsCutToTheLimit) {
    std::string longName(200, 'x');
    ChangeUserName(longName.c_str());
    EXPECT_EQ(std::string(UserName()), std::string(kUserNameLimit, 'x'));
    SetUserName(nullptr);
    LoadUserName();
    EXPECT_EQ(std::string(UserName()), std::string(kUserNameLimit, 'x'));
}

} // namespace
