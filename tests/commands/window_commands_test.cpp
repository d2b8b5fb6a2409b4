// The window commands, called as the pages call them.
#include <gtest/gtest.h>

#include "fw/native.h"
#include "program_fixture.h"

namespace tavrel_desktop {
namespace {

using testing::Program;

TEST(OpenSettingsWindow, BringsAnOpenOneForwardOnItsOwnPage) {
    Program p;
    EXPECT_TRUE(p.call("open_settings_window", {{"path", "hotkey"}}).ok());
    ASSERT_TRUE(p.has("settings"));
    EXPECT_EQ(p.window("settings").builder.route, "/settings/hotkey");
    // Minimized first, so that the second call has to restore the window as well as focus it.
    p.app.get_window("settings")->minimize();
    p.sim.settle();
    // This call gives no path, so the open window must keep the route /settings/hotkey from the
    // first one.
    EXPECT_TRUE(p.call("open_settings_window", fw::Json::object(), "toolbar").ok());
    // The fixture returns a copy, so the checks below look at one moment of the window.
    const auto settings = p.window("settings");
    EXPECT_FALSE(settings.minimized);
    EXPECT_TRUE(settings.visible && settings.focused);
    EXPECT_EQ(settings.builder.route, "/settings/hotkey");
}

TEST(OpenSettingsWindow, NothingOnceTheCanvasHasGone) {
    Program p;
    p.app.emit_run_event(fw::UpdateAvailable{"notes", std::nullopt, "1.0.8"});
    p.sim.settle();
    // Called from the update page, because closing the windows takes the canvas away and leaves
    // that page as the one that can still receive an answer.
    EXPECT_TRUE(p.call("close_windows", fw::Json::object(), "update").ok());
    // Without the canvas the command still answers with success but opens nothing, as the list of
    // labels shows.
    EXPECT_TRUE(p.call("open_settings_window", fw::Json::object(), "update").ok());
    EXPECT_EQ(p.sim.labels(), std::vector<std::string>{"update"});
}

TEST(WindowToggles, SecondCallCloses) {
    // The loop variable is a std::string so that the command name can be joined from its parts,
    // for example open_countdown_window.
    for (const std::string label : {"countdown", "magnifier", "spotlight"}) {
        Program p;
        EXPECT_TRUE(p.call("open_" + label + "_window", fw::Json::object(), "toolbar").ok());
        EXPECT_TRUE(p.has(label)) << label;
        EXPECT_TRUE(p.call("open_" + label + "_window", fw::Json::object(), "toolbar").ok());
        EXPECT_FALSE(p.has(label)) << label;
    }
}

TEST(CloseWindows, LeavesTheUpdateWindowAndRestoresThePointer) {
    Program p;
    // Hides the pointer first, so that closing the windows has something to restore.
    EXPECT_TRUE(p.call("set_cursor_visible", {{"visible", false}}).ok());
    p.app.emit_run_event(fw::UpdateAvailable{"notes", std::nullopt, "1.0.8"});
    p.sim.settle();
    ASSERT_TRUE(p.has("update"));
    EXPECT_TRUE(p.call("close_windows", fw::Json::object(), "update").ok());
    EXPECT_EQ(p.sim.labels(), std::vector<std::string>{"update"});
    const auto arrow = p.sim.desktop().system_cursor(fw::OCR_NORMAL);
    EXPECT_FALSE(arrow && arrow->ends_with("nocursor.cur"));
}

TEST(CloseMagnifierWindow, ClosesItAndEndsTheCanvasTool) {
    // Runs with and without an open magnifier: the canvas must be told to clear in both cases,
    // exactly once.
    for (const bool open : {true, false}) {
        Program p;
        if (open) {
            EXPECT_TRUE(p.call("open_magnifier_window").ok());
        }
        // Counted after the magnifier has opened, so scripts caused by opening it are skipped.
        const auto before = p.sim.scripts("canvas").size();
        const auto answer = p.call("close_magnifier_window", fw::Json::object(),
                                   open ? "magnifier" : "canvas");
        EXPECT_EQ(answer.ok(), !open);  // an answer to the closed magnifier is dropped
        EXPECT_FALSE(p.has("magnifier"));
        EXPECT_EQ(p.scripts("canvas", before), std::vector<std::string>{"window.clearCanvas()"});
    }
}

}  // namespace
}  // namespace tavrel_desktop
