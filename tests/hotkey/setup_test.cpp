// The hotkeys at start-up: the table is made, the hotkeys registered, and a conflict shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "hotkey/store.h"
#include "hotkey_world.h"
#include "main/startup.h"

namespace tavrel_desktop::hotkey {
namespace {

using testing::HotkeyWorld;

TEST(HotkeySetup, MakesTheTableAndRegistersBeforeTheWindows) {
    HotkeyWorld w;
    w.h.build(configure_app, on_run_event);
    EXPECT_EQ(w.file(), builtin_defaults().dump());
    EXPECT_EQ(w.grab_count(), 12u);
    EXPECT_FALSE(w.h.window("hotkey_conflict"));
    auto labels = w.h.labels();
    EXPECT_EQ(labels.front(), "cursor");
    auto lines = w.h.log();
    auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.ends_with(text); });
    };
    EXPECT_LT(at("快捷键注册成功 Alt+z"), at("启动成功"));
}

TEST(HotkeySetup, AConflictOpensTheConflictWindowAndStartsAllTheSame) {
    HotkeyWorld w;
    // The combination must be taken before build, since registering happens during it. That leaves
    // 11 grabs instead of 12, and the conflict is kept in the table.
    w.hold_elsewhere("Ctrl+Alt+z");
    auto app = w.h.build(configure_app, on_run_event);
    EXPECT_TRUE(w.h.window("hotkey_conflict"));
    EXPECT_EQ(hotkey_store_get(app, "hotkey_cursor_toggle").conflict, true);
    EXPECT_EQ(w.grab_count(), 11u);
    EXPECT_TRUE(w.h.window("canvas"));
}

}  // namespace
}  // namespace tavrel_desktop::hotkey
