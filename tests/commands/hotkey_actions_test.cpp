// What the global hotkeys do when pressed while another program has the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mouse/mouse_state.h"
#include "program_fixture.h"

namespace tavrel_desktop {
namespace {

using testing::Program;

// A tool chord does two things to the toolbar: it grows from its 80 by 80 start size to 618 by
// 110, and its page gets exactly one switchTool call.
TEST(ToolHotkeys, ToolsExpandTheToolbarThenScriptIt) {
    Program p;
    // Counted before the press, so that scripts the page was sent earlier stay out of the
    // comparison below.
    const auto before = p.sim.scripts("toolbar").size();
    EXPECT_TRUE(p.sim.press("Ctrl+4"));
    EXPECT_EQ(p.window("toolbar").size, (fw::PhysicalSize{618, 110}));
    EXPECT_EQ(p.scripts("toolbar", before),
              std::vector<std::string>{"window.switchTool('hotkey_tool_arrow')"});
}

// A colour chord registered from the canvas page reaches the toolbar as a script just as a tool
// does, but the toolbar must keep its 80 by 80 start size.
TEST(ToolHotkeys, ColourChordOnlyScripts) {
    Program p;
    EXPECT_TRUE(
        p.call("hotkey_register", {{"name", "hotkey_color_red"}, {"value", "Ctrl+Shift+r"}}, "canvas")
            .ok());
    const auto before = p.sim.scripts("toolbar").size();
    EXPECT_TRUE(p.sim.press("Ctrl+Shift+r"));
    EXPECT_EQ(p.window("toolbar").size, (fw::PhysicalSize{80, 80}));
    EXPECT_EQ(p.scripts("toolbar", before),
              std::vector<std::string>{"window.switchTool('hotkey_color_red')"});
}

// The first press opens the magnifier and the second closes it. Neither may resize the toolbar or
// send its page a script, which the unchanged script count shows.
TEST(ToolHotkeys, MagnifierTwiceLeavesTheToolbarAlone) {
    Program p;
    const auto before = p.sim.scripts("toolbar").size();
    EXPECT_TRUE(p.sim.press("Ctrl+7"));
    EXPECT_TRUE(p.has("magnifier"));
    EXPECT_TRUE(p.sim.press("Ctrl+7"));
    EXPECT_FALSE(p.has("magnifier"));
    EXPECT_EQ(p.window("toolbar").size, (fw::PhysicalSize{80, 80}));
    EXPECT_EQ(p.sim.scripts("toolbar").size(), before);
}

TEST(ScreenshotHotkey, ClearsTheCanvasThenOpensTheScreenZoom) {
    Program p;
    const auto before = p.sim.scripts("canvas").size();
    EXPECT_TRUE(p.sim.press("Ctrl+1"));
    EXPECT_TRUE(p.has("screenshot"));
    // Exactly one script is expected, so clearing the canvas twice would fail here as well.
    EXPECT_EQ(p.scripts("canvas", before), std::vector<std::string>{"window.clearCanvas()"});
}

TEST(SaveHotkey, SavesThroughTheDialogWhileDrawing) {
    Program p;
    EXPECT_FALSE(p.sim.press("Ctrl+s"));  // only while the canvas is shown
    EXPECT_TRUE(p.call("set_canvas_visible", {{"visible", true}}).ok());
    const auto path = p.sim.home() / "saved.jpeg";
    // The answer has to be in place before the press, because the save dialog is answered while
    // the hotkey is being handled.
    p.sim.desktop().shell().answer_save_dialog(path.string());
    EXPECT_TRUE(p.sim.press("Ctrl+s"));
    EXPECT_TRUE(std::filesystem::exists(path));
    const auto notes = p.sim.desktop().shell().notifications();
    // Stops the test here when there is no notification, since notes[0] would then read past the
    // end.
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(notes[0].body, "屏幕截图保存成功");
}

TEST(CursorToggleHotkey, FlipsTheSkin) {
    Program p;
    EXPECT_TRUE(p.sim.press("Ctrl+Alt+z"));
    // The flag is read only after the program has settled, so that work started by the press is
    // finished.
    p.sim.settle();
    EXPECT_FALSE(p.app.state<mouse::MouseState>().skin->lock()->visible);
}

// The registered name holds two single quotes. Each must arrive with a backslash before it, so
// that the whole name remains one string argument and its alert call is never run as code.
TEST(ToolHotkeys, ANameThatWouldBreakTheScriptStaysInsideTheString) {
    Program p;
    EXPECT_TRUE(
        p.call("hotkey_register", {{"name", "x');alert(1);('"}, {"value", "Ctrl+F9"}}, "canvas").ok());
    const auto before = p.sim.scripts("toolbar").size();
    EXPECT_TRUE(p.sim.press("Ctrl+F9"));
    const auto scripts = p.scripts("toolbar", before);
    // Calling back() on an empty vector is undefined, so an absent script has to end the test
    // first.
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.back(), R"(window.switchTool('x\');alert(1);(\''))");
}

TEST(ToolHotkeys, NoneFiresWhileTheSettingsWindowHoldsTheKeyboard) {
    Program p;
    ASSERT_TRUE(p.call("open_settings_window", {{"path", "hotkey"}}).ok());
    const auto grab = [&](bool on) {
        return p.call("plugin:window|set_keyboard_grab", {{"value", on}}, "settings").ok();
    };
    ASSERT_TRUE(grab(true));
    // Taken while the grab is on: the refused chords must leave this count unchanged, and the
    // magnifier closed.
    const auto before = p.sim.scripts("toolbar").size();
    EXPECT_FALSE(p.sim.press("Ctrl+4"));
    EXPECT_FALSE(p.sim.press("Ctrl+7"));
    EXPECT_FALSE(p.has("magnifier"));
    EXPECT_EQ(p.sim.scripts("toolbar").size(), before);
    ASSERT_TRUE(grab(false));
    EXPECT_TRUE(p.sim.press("Ctrl+4"));
    // Grabbed again so that the window closes while still holding the keyboard; the grab has to
    // end with its window, without a call that releases it.
    ASSERT_TRUE(grab(true));
    p.sim.user_close("settings");
    EXPECT_TRUE(p.sim.press("Ctrl+7")) << "a closed window holds nothing";
}

}  // namespace
}  // namespace tavrel_desktop
