// A presenter's road through the program: a tool from its hotkey, the canvas page's
// commands, and the end of drawing.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace tavrel_desktop {
namespace {

using testing::Program;

TEST(WholeRoad, PenFromItsHotkeyThenClearCanvas) {
    Program p;
    const auto toolbar_scripts = p.sim.scripts("toolbar").size();
    EXPECT_TRUE(p.sim.press("Ctrl+2"));
    EXPECT_EQ(p.scripts("toolbar", toolbar_scripts),
              std::vector<std::string>{"window.switchTool('hotkey_tool_darw')"});
    // The canvas page sees the pen and sends its two commands without waiting.
    const auto ignore = p.sim.send("canvas", "set_canvas_ignore_cursor_events", {{"ignore", false}});
    const auto visible = p.sim.send("canvas", "set_canvas_visible", {{"visible", true}});
    p.sim.advance(200);
    EXPECT_TRUE(p.sim.answer("canvas", ignore).ok());
    EXPECT_TRUE(p.sim.answer("canvas", visible).ok());
    EXPECT_TRUE(p.window("canvas").visible);
    EXPECT_FALSE(p.window("canvas").click_through);
    EXPECT_TRUE(p.app.global_shortcut().is_registered("Ctrl+z"));

    // window.clearCanvas() in the page: the tool ends and the page sends both with false.
    EXPECT_TRUE(p.call("set_canvas_ignore_cursor_events", {{"ignore", false}}).ok());
    EXPECT_TRUE(p.call("set_canvas_visible", {{"visible", false}}).ok());
    EXPECT_FALSE(p.window("canvas").visible);
    EXPECT_FALSE(p.app.global_shortcut().is_registered("Ctrl+z"));
    EXPECT_EQ(p.window("toolbar").size, (fw::PhysicalSize{618, 110}));
    EXPECT_TRUE(p.window("cursor").always_on_top);
    EXPECT_TRUE(p.window("toolbar").always_on_top);
    EXPECT_EQ(p.sim.labels(), (std::vector<std::string>{"cursor", "toolbar", "canvas"}));
}

// Right after start-up the toolbar page may still be loading its code: a hotkey pressed
// then acts once the page has defined what the host's script calls, and so after a reload.
TEST(WholeRoad, AToolHotkeyPressedWhileTheToolbarPageLoadsActsWhenItIsReady) {
    Program p({{"A", {1920, 1080}, {0, 0}, 1.0}}, false);
    EXPECT_TRUE(p.sim.press("Ctrl+2"));
    EXPECT_EQ(p.scripts("toolbar"), std::vector<std::string>{});
    EXPECT_TRUE(p.sim.invoke("toolbar", "plugin:page|ready").ok());
    EXPECT_EQ(p.scripts("toolbar"), std::vector<std::string>{"window.switchTool('hotkey_tool_darw')"});

    p.sim.backend().reload_page(p.window("toolbar").id);
    EXPECT_TRUE(p.sim.press("Ctrl+4"));
    EXPECT_TRUE(p.sim.press("Ctrl+2"));
    EXPECT_EQ(p.scripts("toolbar").size(), 1u);
    EXPECT_TRUE(p.sim.invoke("toolbar", "plugin:page|ready").ok());
    EXPECT_EQ(p.scripts("toolbar", 1),
              (std::vector<std::string>{"window.switchTool('hotkey_tool_arrow')",
                                        "window.switchTool('hotkey_tool_darw')"}));
}

}  // namespace
}  // namespace tavrel_desktop
