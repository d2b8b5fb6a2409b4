// The capture file of the monitor under the pointer, and the saved screenshot with the
// pointer overlay and the toolbar left out of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "command/save_screenshot.h"
#include "fw/failure.h"
#include "own_windows.h"
#include "picture_files.h"
#include "screenshot/capture.h"
#include "sim_harness.h"
#include "state/toolbar_state.h"

namespace {

using namespace tavrel_desktop;
using fw::sim::Rgb;
using fw::sim::SimDesktop;
using tavrel_test::SimHarness;

// Covers the PNG capture of the monitor under the pointer and the whole save flow, from the file
// dialog through the capture and the JPEG to the notification. Two monitors of different sizes
// stand side by side, so a picture's width tells which one was captured. A save test places the
// windows, scripts the dialog's answer, calls save_screenshot and settles, then reads the file,
// the windows' protection and the logged dialogs and notifications. The toolbar state is shared
// with the app, so its protected flag can be set or poisoned from the test.
class Capture : public ::testing::Test {
protected:
    Capture() {
        h.monitors({{"LEFT", {1920, 1080}, {0, 0}, 1.0}, {"RIGHT", {1280, 720}, {1920, 0}, 1.0}});
        app = h.build([this](fw::AppBuilder& builder) { builder.manage(toolbar); });
    }
    Rgb jpeg_rgb(const tavrel_test::Decoded& picture, uint32_t x, uint32_t y) {
        return {picture.at(x, y, 0), picture.at(x, y, 1), picture.at(x, y, 2)};
    }
    // JPEG is lossy: a colour counts as seen within a small distance.
    static bool near(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) < 16 && std::abs(a.g - b.g) < 16 && std::abs(a.b - b.b) < 16;
    }
    std::string saved_path() const { return (h.home() / "saved.jpeg").string(); }
    // Called only by the tests that need windows; the plain capture tests compare with the bare
    // desktop background. The canvas covers the whole left monitor, so its colour is what shows
    // wherever another window is left out.
    void place_windows() {
        app.build_window(tavrel_test::own_window("canvas", {0, 0, 1920, 1080}, false));
        app.build_window(tavrel_test::own_window("toolbar", {100, 100, 300, 300}));
        app.build_window(tavrel_test::own_window("cursor", {500, 500, 700, 700}));
        h.settle();
    }

    SimHarness h;
    std::shared_ptr<state::ToolbarState> toolbar = std::make_shared<state::ToolbarState>();
    fw::AppHandle app{nullptr};
};

TEST_F(Capture, WritesThePngOfTheMonitorUnderThePointerAtItsPhysicalSize) {
    h.pointer(2000, 100);
    const std::string path = screenshot::screenshot_path(app);
    EXPECT_EQ(path, (h.local_dir() / "screenshot.png").string());
    screenshot::capture_screen_to(app.desktop(), path);
    const auto picture = tavrel_test::read_png(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1280u);
    EXPECT_EQ(picture->height, 720u);
    for (const auto& [x, y] : {std::pair{0u, 0u}, {17u, 3u}, {1279u, 719u}}) {
        const Rgb want = SimDesktop::background_at(1920 + static_cast<int32_t>(x),
                                                   static_cast<int32_t>(y));
        EXPECT_EQ((Rgb{picture->at(x, y, 0), picture->at(x, y, 1), picture->at(x, y, 2)}), want);
        EXPECT_EQ(picture->at(x, y, 3), 255);
    }
}

TEST_F(Capture, AnUnreadablePointerCountsAsTheOrigin) {
    h.pointer(2000, 100);
    h.desktop().set_pointer_fails(true);
    const std::string path = screenshot::screenshot_path(app);
    screenshot::capture_screen_to(app.desktop(), path);
    EXPECT_EQ(tavrel_test::read_png(path)->width, 1920u);
}

TEST_F(Capture, FailsWithoutMonitorOrWhenRefused) {
    const std::string path = screenshot::screenshot_path(app);
    h.pointer(-50, -50);
    EXPECT_THROW(screenshot::capture_screen_to(app.desktop(), path), fw::Failure);
    h.pointer(10, 10);
    h.desktop().set_capture_fails(true);
    EXPECT_THROW(screenshot::capture_screen_to(app.desktop(), path), fw::Failure);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Capture, ThePathCreatesItsFolderAgain) {
    // The folder is removed after the app was built, so screenshot_path itself has to create it.
    std::filesystem::remove_all(h.local_dir());
    const std::string path = screenshot::screenshot_path(app);
    EXPECT_TRUE(std::filesystem::is_directory(h.local_dir()));
    EXPECT_EQ(std::filesystem::path(path).filename(), "screenshot.png");
}

TEST_F(Capture, TheDefaultNameIsTheLocalTime) {
    const std::string name = command::default_screenshot_name(std::chrono::system_clock::now());
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(tavrel_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.jpeg)")))
        << name;
}

struct SaveCase {
    // Used as the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    bool toolbar_always_protected;
};

// Capture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SaveScreenshot : public Capture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveScreenshot, SavesAJpegWithoutPointerOverlayAndToolbar) {
    const bool always = GetParam().toolbar_always_protected;
    place_windows();
    *toolbar->protected_.lock() = always;
    // An always protected toolbar has both the flag and the window's own protection set before the
    // flow starts.
    if (always) app.get_window("toolbar")->set_content_protected(true);
    h.pointer(900, 900);
    // The answer has to be in place before the call, because a dialog with no answer counts as
    // cancelled.
    h.desktop().shell().answer_save_dialog(saved_path());
    const auto start = h.desktop().scheduler().now();
    command::save_screenshot(app);
    h.settle();

    const auto dialogs = h.desktop().shell().save_dialog_calls();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "保存图片");
    EXPECT_EQ(dialogs[0].filter_name, "*.jpeg");
    EXPECT_EQ(dialogs[0].extensions, std::vector<std::string>{"jpeg"});
    // 19 characters are 10 for the date, 1 for the underscore and 8 for the time.
    EXPECT_TRUE(std::regex_match(dialogs[0].default_name, std::regex(R"(tavrel_[0-9_-]{19}\.jpeg)")));
    // Measured on the simulated clock: the flow takes at least half a second.
    EXPECT_GE(h.desktop().scheduler().now() - start, std::chrono::milliseconds(500));

    const auto picture = tavrel_test::read_jpeg(saved_path());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1920u);
    EXPECT_TRUE(near(jpeg_rgb(*picture, 900, 900), SimDesktop::colour_of("canvas")));
    // The toolbar and overlay points must show the canvas in both cases, whoever set the
    // protection.
    EXPECT_TRUE(near(jpeg_rgb(*picture, 200, 200), SimDesktop::colour_of("canvas")));  // no toolbar
    EXPECT_TRUE(near(jpeg_rgb(*picture, 600, 600), SimDesktop::colour_of("canvas")));  // no overlay

    EXPECT_FALSE(h.window("cursor")->content_protected);
    // The toolbar ends as it began: released if it was protected only for the capture, still
    // protected if it always was.
    EXPECT_EQ(h.window("toolbar")->content_protected, always);
    const auto notes = h.desktop().shell().notifications();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].identifier, "com.tavrelapp.desktop");
    EXPECT_EQ(notes[0].body, "屏幕截图保存成功");
}

INSTANTIATE_TEST_SUITE_P(Toolbar, SaveScreenshot,
                         ::testing::Values(SaveCase{"protected_for_the_capture", false},
                                           SaveCase{"always_protected", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Capture, ACancelledDialogChangesNothing) {
    place_windows();
    // Drops the calls made while placing the windows, so the log below holds only what the
    // cancelled save did.
    h.desktop().clear_calls();
    command::save_screenshot(app);  // no answer scripted: cancelled
    h.settle();
    EXPECT_FALSE(std::filesystem::exists(saved_path()));
    EXPECT_TRUE(h.desktop().shell().notifications().empty());
    for (const auto& call : h.desktop().calls()) EXPECT_NE(call["call"], "CaptureMonitor");
    for (const auto& window : h.windows()) EXPECT_FALSE(window.content_protected) << window.label;
}

TEST_F(Capture, APoisonedProtectedFlagEndsTheFlowAfterTheOverlay) {
    place_windows();
    try {
        // The exception leaves the block while the guard is held. Unwinding releases the lock and
        // marks it poisoned, so the next attempt to take it fails.
        auto flag = toolbar->protected_.lock();
        throw std::runtime_error("holder failed");
    } catch (const std::runtime_error&) {
    }
    h.desktop().shell().answer_save_dialog(saved_path());
    // The dialog has been answered, so the failure comes from the flag and not from a cancelled
    // save. No file is written and no success is announced.
    EXPECT_THROW(command::save_screenshot(app), fw::Failure);
    EXPECT_FALSE(std::filesystem::exists(saved_path()));
    EXPECT_TRUE(h.desktop().shell().notifications().empty());
}

}  // namespace
