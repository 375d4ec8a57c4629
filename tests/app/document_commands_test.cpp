/*
 * Runs the Save, Save as, New and Quit commands against a fake platform and checks which dialogs,
 * writes and warnings they ask for, and in what order. The fake answers from fields a test sets
 * beforehand and logs the calls, except for titles, which it stores. The commands also depend on
 * two shared states, the animation stream and the current document. The fixture resets both around
 * each test, and whether the stream is dirty decides if New and Quit warn.
 */
#include "app/document_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/animation.h"
#include "core/file_spec.h"
#include "core/text.h"

namespace {

// The platform side of the commands, recording what it is asked to do.
struct FakeDocumentPlatform {
    std::vector<std::string> log;
    bool answer = true;                       // the warning's
    // A null stands for a cancelled dialog: the platform function then returns no file spec.
    const char* chosen = "C:\\work\\clip.gif"; // the dialog's; null: cancelled
    // The write is logged before this is returned, so a failed save shows up in the log as an
    // attempt.
    JFileFailure failure = JFileFailure::None;
    std::string panelTitle, caption, stopMessage;

    static FakeDocumentPlatform& Of(void* user) { return *static_cast<FakeDocumentPlatform*>(user); }
    // The functions are matched to DocumentPlatform's fields by position. Message and title texts
    // are copied into strings, so the tests can look at them after the command has returned.
    DocumentPlatform Platform() {
        return {this,
                [](void* user, const char* message) {
                    Of(user).log.push_back(std::string("confirm ") + message);
                    return Of(user).answer;
                },
                [](void* user, const char* message) {
                    Of(user).log.push_back("stop");
                    Of(user).stopMessage = message;
                },
                [](void* user, const JFileSpec*, JFileType) {
                    Of(user).log.push_back("dialog");
                    return Of(user).chosen ? JFileSpecFromPath(Of(user).chosen) : nullptr;
                },
                [](void* user, const JFileSpec* spec) {
                    Of(user).log.push_back("write " + std::string(spec->name));
                    return Of(user).failure;
                },
                [](void* user, const char* panelTitle, const char* caption) {
                    Of(user).panelTitle = panelTitle;
                    Of(user).caption = caption;
                },
                [](void* user) { Of(user).log.push_back("beep"); },
                [](void* user) { Of(user).log.push_back("quit"); }};
    }
};

class DocumentCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset(animationStream);
        SetDocumentPlatform(fake.Platform());
        SetDocumentFileType();
        // Needs the platform in place, because it sends the "Untitled" titles through it. The log
        // is emptied afterwards so that each test starts with its own calls.
        SetDocument(nullptr);
        fake.log.clear();
    }
    void TearDown() override {
        // The platform is detached after the document is reset and before the fixture's fake is
        // destroyed.
        SetDocument(nullptr);
        SetDocumentPlatform({});
        Dispose(animationStream);
    }
    static void AddFrameBytes() {
        // Not a valid GIF, but enough to make the stream non-empty and dirty; the fake's write
        // does not look at the stream.
        const std::uint8_t bytes[] = {1, 2, 3};
        Append(animationStream, sizeof bytes, bytes);
    }
    FakeDocumentPlatform fake;
};

TEST_F(DocumentCommandsTest, SaveWithoutFramesOnlyBeeps) {
    SaveCommand(nullptr);
    SaveAsCommand(nullptr);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"beep", "beep"}));
}

TEST_F(DocumentCommandsTest, TheFirstSaveAsksForAFileAndTheNextWritesItAgain) {
    EXPECT_EQ(fake.panelTitle, "Untitled");
    EXPECT_EQ(fake.caption, "Kintavo");
    AddFrameBytes();
    SaveCommand(nullptr);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"dialog", "write clip"}));
    EXPECT_FALSE(IsDirty(animationStream));
    EXPECT_EQ(fake.panelTitle, "clip");
    EXPECT_EQ(fake.caption, "Kintavo - clip");
    fake.log.clear();
    AddFrameBytes();
    SaveCommand(nullptr);
    // No "dialog" entry this time: the first save set the document, so its file is written again.
    EXPECT_EQ(fake.log, (std::vector<std::string>{"write clip"}));
}

TEST_F(DocumentCommandsTest, ACancelledDialogSavesNothing) {
    AddFrameBytes();
    fake.chosen = nullptr;
    SaveAsCommand(nullptr);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"dialog"}));
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CurrentDocument(), nullptr);
}

TEST_F(DocumentCommandsTest, AFailedSaveNamesTheFileAndWhatFailedAndKeepsTheDocument) {
    AddFrameBytes();
    // Set before the command, so the dialog succeeds and the write fails. The stream must stay
    // dirty and the chosen file must not become the document.
    fake.failure = JFileFailure::DiskFull;
    SaveAsCommand(nullptr);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"dialog", "write clip", "stop"}));
    EXPECT_EQ(fake.stopMessage,
              "The animation could not be saved to 'C:\\work\\clip.gif'. The disk is full. It is still unsaved.");
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CurrentDocument(), nullptr);
    EXPECT_EQ(fake.caption, "Kintavo");
}

TEST_F(DocumentCommandsTest, NewAndQuitAskOnlyWhileFramesAreUnsaved) {
    NewCommand(nullptr);
    QuitCommand(nullptr);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"quit"}));
    fake.log.clear();
    AddFrameBytes();
    fake.answer = false;
    NewCommand(nullptr);
    QuitCommand(nullptr);
    // One warning each and nothing after it: a "quit" entry would make three, so the count shows
    // that "No" stopped both commands.
    ASSERT_EQ(fake.log.size(), 2u);
    EXPECT_NE(fake.log[0].find("Opening a new animation will destroy the current animation."), std::string::npos);
    EXPECT_NE(fake.log[1].find("Quitting now will destroy the current animation."), std::string::npos);
    EXPECT_TRUE(IsDirty(animationStream)); // "No" keeps it
    fake.answer = true;
    NewCommand(nullptr);
    EXPECT_EQ(Size(animationStream), 0u);
}

} // namespace
