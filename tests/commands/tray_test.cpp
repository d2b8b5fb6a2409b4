// The tray icon's menu and events.
#include <gtest/gtest.h>

#include <variant>

#include "fw/native.h"
#include "program_fixture.h"
#include "tray/tray.h"

namespace tavrel_desktop {
namespace {

using testing::Program;

// Flattens the menu to one string, so a single comparison covers ids, titles, order and the places
// of the separators. An entry that is not a MenuItem is written as a bar.
TEST(TrayMenu, EntriesInOrder) {
    std::string text;
    for (const auto& entry : tray::build_tray_menu().entries) {
        if (const auto* item = std::get_if<fw::MenuItem>(&entry))
            text += item->id + ":" + item->title + " ";
        else
            text += "| ";
    }
    EXPECT_EQ(text,
              "open_settings_window:打开设置 | open_darw:画笔 open_screenshot_window:屏幕放大 "
              "open_countdown_window:倒计时 open_magnifier_window:放大镜 open_spotlight_window:聚光灯 "
              "| quit:退出 ");
}

TEST(TrayEvents, ItemsOpenTheirWindows) {
    struct Case {
        std::string id, label;
    };
    const Case cases[] = {{"open_settings_window", "settings"},
                          {"open_screenshot_window", "screenshot"},
                          {"open_countdown_window", "countdown"},
                          {"open_magnifier_window", "magnifier"},
                          {"open_spotlight_window", "spotlight"}};
    // A new program for each item, so a window opened by an earlier item cannot satisfy a later
    // check.
    for (const auto& c : cases) {
        Program p;
        p.sim.tray("menu", c.id);
        EXPECT_TRUE(p.has(c.label)) << c.id;
    }
    Program p;
    p.sim.tray("left");
    EXPECT_TRUE(p.has("canvas"));
    // Nothing is expected after these three events; the test passes as long as none of them
    // throws.
    p.sim.tray("menu", "no_such_item");
    p.sim.tray("right");
    p.sim.tray("double");
}

TEST(TrayEvents, OpenDrawExpandsAndPicksThePen) {
    Program p;
    // Counted on the unfiltered list, because Program::scripts() applies its skip to raw positions
    // before it leaves out the call answers.
    const auto before = p.sim.scripts("toolbar").size();
    p.sim.tray("menu", "open_darw");
    EXPECT_EQ(p.window("toolbar").size, (fw::PhysicalSize{618, 110}));
    EXPECT_EQ(p.scripts("toolbar", before),
              std::vector<std::string>{"window.switchTool('hotkey_tool_darw')"});

    // With no toolbar the item must neither fail nor create one.
    Program without;
    without.app.get_window("toolbar")->close();
    without.sim.settle();
    without.sim.tray("menu", "open_darw");
    EXPECT_FALSE(without.has("toolbar"));
}

TEST(TrayEvents, QuitRestoresThePointerLogsAndExitsWithZero) {
    Program p;
    // The pointer is hidden first, so that quitting has something to restore.
    EXPECT_TRUE(p.call("set_cursor_visible", {{"visible", false}}).ok());
    int code = -1;
    // The exit may come back as a code kept by the backend or as a ProcessExit thrown through the
    // event. Both end up in code, which stays -1 if neither happens.
    try {
        p.sim.tray("menu", "quit");
        code = p.sim.backend().exit_code().value_or(-1);
    } catch (const fw::ProcessExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0);
    // No recorded cursor counts as restored too; only an arrow that still ends in the hidden
    // cursor's file fails.
    const auto arrow = p.sim.desktop().system_cursor(fw::OCR_NORMAL);
    EXPECT_FALSE(arrow && arrow->ends_with("nocursor.cur"));
    const auto log = p.sim.log();
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        log.back().ends_with("[tavrel_desktop::tray][INFO] ============== Quit App =============="));
    // A tool hotkey must no longer be registered once the program has quit.
    EXPECT_FALSE(p.app.global_shortcut().is_registered("Ctrl+2"));
}

}  // namespace
}  // namespace tavrel_desktop
