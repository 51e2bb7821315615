// The picture picker: the desktop's file chooser runs as a child process started with an argument
// vector, so the request's texts reach it as they are, whatever characters they hold; its answer
// (a path, or nothing when closed) comes back on the main thread, and a file dropped on the window
// counts as picked. The fake answers what it is told.
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/services/PicturePickerDesktop.h"
#include "engine/services/PicturePickerFake.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qf {
namespace {

// A stand-in chooser: writes its arguments, one a line, to args.txt and answers as told.
std::string FakeChooser(const test::TempDir& dir, const std::string& answer, int exitCode) {
    const std::string path = dir.Write("zenity", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                                     (dir / "args.txt") + "'\nprintf '%s' '" + answer + "'\nexit " +
                                                     std::to_string(exitCode) + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

// Runs the main thread's completions until the chooser has answered.
std::optional<PickedPicture> Answer(PicturePicker& picker) {
    std::optional<PickedPicture> picked;
    EXPECT_TRUE(test::WaitFor([&] {
        MainThreadQueue::Main().Drain();
        if (!picked) picked = picker.Poll();
        return picked.has_value() || !picker.isOpen();
    }));
    return picked;
}

TEST(PicturePickerDesktop, TheChooserGetsTheRequestAsArgumentsAndItsAnswerComesBack) {
    test::TempDir dir;
    PicturePickerDesktop picker(FakeChooser(dir, "/home/me/My Pictures/me.png\n", 0));
    const std::string title = "选择图片 \"$(touch " + (dir / "pwned") + ")\"; `id` | *";
    ASSERT_TRUE(picker.Open({title, "image/png"}));
    EXPECT_TRUE(picker.isOpen());
    LogCapture log;
    EXPECT_FALSE(picker.Open({title, "image/png"}));  // one chooser at a time
    EXPECT_TRUE(log.Contains("the file chooser is showing already", LogLevel::Error));

    const std::optional<PickedPicture> picked = Answer(picker);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->path, "/home/me/My Pictures/me.png");
    EXPECT_FALSE(picked->dropped);
    EXPECT_FALSE(picker.isOpen());
    EXPECT_EQ(dir.Read("args.txt"), "--file-selection\n--title=" + title +
                                        "\n--file-filter=PNG pictures | *.png *.PNG\n"
                                        "--file-filter=Pictures | *.png *.PNG *.jpg *.jpeg *.JPG *.JPEG\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(picker.Poll().has_value());  // answered once
}

TEST(PicturePickerDesktop, AChooserClosedOrFailingAnswersNothing) {
    struct Case {
        const char* what;
        std::string answer;
        int exitCode;
        const char* error;  // nullptr: closed quietly
    };
    const Case cases[] = {
        {"closed without a choice", "", 1, nullptr},
        {"failed", "", 5, "failed with exit code 5"},
        {"two lines", "/a.png\n/b.png\n", 0, "did not answer one path"},
        {"nothing printed", "", 0, "did not answer one path"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        PicturePickerDesktop picker(FakeChooser(dir, c.answer, c.exitCode));
        LogCapture log;
        ASSERT_TRUE(picker.Open({"t", "image/png"})) << c.what;
        EXPECT_FALSE(Answer(picker).has_value()) << c.what;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.what;
        } else {
            EXPECT_FALSE(log.Contains("picture picker", LogLevel::Error)) << c.what;
        }
    }
}

TEST(PicturePickerDesktop, WithoutAChooserOnlyDroppedFilesComeIn) {
    test::TempDir dir;
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", dir.path().c_str(), 1);
    EXPECT_EQ(PicturePickerDesktop::FindOnPath("zenity"), "");
    FakeChooser(dir, "/x.png", 0);
    EXPECT_EQ(PicturePickerDesktop::FindOnPath("zenity"), dir / "zenity");
    std::filesystem::remove(dir / "zenity");
    PicturePickerDesktop picker;
    LogCapture log;
    EXPECT_FALSE(picker.Open({"t", "image/png"}));
    EXPECT_TRUE(log.Contains("no file chooser (zenity) is installed", LogLevel::Error));
    setenv("PATH", saved.c_str(), 1);

    Input::Reset();
    Input::AddDroppedFile("/tmp/dropped.jpg");
    const std::optional<PickedPicture> picked = picker.Poll();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->path, "/tmp/dropped.jpg");
    EXPECT_TRUE(picked->dropped);
    EXPECT_FALSE(picker.Poll().has_value());  // the same frame's drop counts once
    Input::BeginFrame();
    EXPECT_TRUE(Input::droppedFiles().empty());
    Input::Reset();
}

TEST(PicturePickerFake, AnswersWhatItIsTold) {
    PicturePickerFake fake;
    EXPECT_FALSE(fake.Poll().has_value());
    fake.Answer("/early.png");  // before the chooser opens: kept for it
    EXPECT_TRUE(fake.hasQueuedAnswer());
    ASSERT_TRUE(fake.Open({"选择图片", "image/png"}));
    EXPECT_FALSE(fake.isOpen());
    EXPECT_EQ(fake.Poll()->path, "/early.png");
    ASSERT_TRUE(fake.Open({"again", "image/png"}));
    EXPECT_TRUE(fake.isOpen());
    fake.Answer(std::nullopt);
    EXPECT_FALSE(fake.isOpen());
    EXPECT_FALSE(fake.Poll().has_value());
    fake.Drop("/dropped.png");
    const auto dropped = fake.Poll();
    ASSERT_TRUE(dropped.has_value());
    EXPECT_TRUE(dropped->dropped);
    ASSERT_EQ(fake.requests().size(), 2u);
    EXPECT_EQ(fake.requests()[0].title, "选择图片");
    EXPECT_EQ(fake.requests()[0].mimeType, "image/png");
}

}  // namespace
}  // namespace qf
