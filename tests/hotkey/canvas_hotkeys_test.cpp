// The canvas hotkeys: registered while the canvas is shown, let go when it is hidden.
#include <gtest/gtest.h>

#include "hotkey/hotkey.h"
#include "hotkey/store.h"
#include "hotkey_world.h"

namespace tavrel_desktop::hotkey {
namespace {

using testing::HotkeyWorld;
using testing::row_text;
using Lines = std::vector<std::string>;

// The start holds 12 chords and the canvas adds 4, hence 16 while it is shown and 12 again after
// it is hidden.
TEST(CanvasHotkeys, OnRegistersTheFourOnceAndOffLetsThemGo) {
    HotkeyWorld w;
    auto app = w.start(true);
    // Drops the lines logged by the start, so only the canvas steps are compared.
    w.forget_log();
    set_canvas_hotkeys(app, true);
    EXPECT_EQ(w.messages(), (Lines{"INFO 快捷键注册成功 Ctrl+z", "INFO 快捷键注册成功 Alt+r",
                                   "INFO 快捷键注册成功 Ctrl+Space", "INFO 快捷键注册成功 Ctrl+s"}));
    for (const char* chord : {"Ctrl+z", "Alt+r", "Ctrl+Space", "Ctrl+s"}) EXPECT_TRUE(w.grabbed(chord));

    w.forget_log();
    set_canvas_hotkeys(app, true);
    // Turning on twice neither grabs nor logs again for chords the canvas already holds.
    EXPECT_TRUE(w.messages().empty());
    EXPECT_EQ(w.grab_count(), 16u);

    set_canvas_hotkeys(app, false);
    EXPECT_EQ(w.messages(), (Lines{"INFO 快捷键注销成功 Ctrl+z", "INFO 快捷键注销成功 Alt+r",
                                   "INFO 快捷键注销成功 Ctrl+Space", "INFO 快捷键注销成功 Ctrl+s"}));
    EXPECT_EQ(w.grab_count(), 12u);
    // All four succeeded and had no conflict flag to clear, so the stored rows are still the
    // defaults.
    EXPECT_EQ(*w.file(), builtin_defaults().dump());
}

TEST(CanvasHotkeys, AFailedChordIsAConflictAndIsTriedAgain) {
    HotkeyWorld w;
    w.hold_elsewhere("Ctrl+s");
    auto app = w.start(true);
    w.forget_log();
    set_canvas_hotkeys(app, true);
    EXPECT_EQ(w.messages().back(), "ERROR 快捷键注册失败 Ctrl+s");
    EXPECT_EQ(hotkey_store_get(app, "hotkey_screenshot_save").conflict, true);

    w.forget_log();
    set_canvas_hotkeys(app, true);
    // Only the failed chord is tried again; the three that are already held stay silent.
    EXPECT_EQ(w.messages(), (Lines{"ERROR 快捷键注册失败 Ctrl+s"}));

    // Turning off leaves the flags alone; the next showing clears it once the chord is free.
    set_canvas_hotkeys(app, false);
    EXPECT_EQ(hotkey_store_get(app, "hotkey_screenshot_save").conflict, true);
    w.hold_elsewhere("Ctrl+s", false);
    set_canvas_hotkeys(app, true);
    // The successful retry also writes the cleared flag to the file, not just to the table in
    // memory.
    EXPECT_EQ(w.file_json()["hotkey_screenshot_save"].dump(),
              row_text("hotkey_screenshot_save", "Ctrl+s", false));
}

TEST(CanvasHotkeys, AChordOfOneOfTheNineteenCountsAsASuccessAndGoesWhenHidden) {
    HotkeyWorld w;
    // Gives undo the chord Ctrl+1, which the start has already grabbed for another row, and a
    // conflict flag left over from before.
    w.write_file("{\"hotkey_tool_undo\":" + row_text("hotkey_tool_undo", "Ctrl+1", true) + "}");
    auto app = w.start(true);
    w.forget_log();
    set_canvas_hotkeys(app, true);
    EXPECT_EQ(w.messages().front(), "INFO 快捷键注册成功 Alt+r");  // nothing said about Ctrl+1
    // Finding the chord already held by this program counts as success, so the old flag is
    // cleared.
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_undo").conflict, false);
    set_canvas_hotkeys(app, false);
    // There is one grab per chord, not one per row, so hiding the canvas also takes Ctrl+1 from
    // the row that had it since the start.
    EXPECT_FALSE(w.grabbed("Ctrl+1"));
}

TEST(CanvasHotkeys, RowsWithoutAReadableChordAreSkipped) {
    HotkeyWorld w;
    // Covers three kinds of row: no chord, an unreadable one and an empty one. Only the save row
    // keeps a chord that can be registered.
    w.write_file("{\"hotkey_tool_undo\":" + row_text("hotkey_tool_undo", std::nullopt, true) +
                 ",\"hotkey_tool_clear\":" + row_text("hotkey_tool_clear", "Ctrl+Nope", false) +
                 ",\"hotkey_tool_mouse\":" + row_text("hotkey_tool_mouse", "", false) + "}");
    auto app = w.start(true);
    w.forget_log();
    set_canvas_hotkeys(app, true);
    set_canvas_hotkeys(app, false);
    EXPECT_EQ(w.messages(), (Lines{"INFO 快捷键注册成功 Ctrl+s", "INFO 快捷键注销成功 Ctrl+s"}));
    // Skipped rows keep the flag they had: true stays true, and the unreadable chord is not marked
    // as a conflict.
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_undo").conflict, true);
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_clear").conflict, false);
}

TEST(CanvasHotkeys, AResetLetsThemGoUntilTheCanvasIsShownAgain) {
    HotkeyWorld w;
    auto app = w.start(true);
    set_canvas_hotkeys(app, true);
    reset_hotkeys(app, std::nullopt);
    EXPECT_FALSE(w.grabbed("Ctrl+z"));
    // The canvas is turned off before it is turned on again, as a real hide and show would do. The
    // first call must cope with chords the reset has already released.
    set_canvas_hotkeys(app, false);
    set_canvas_hotkeys(app, true);
    EXPECT_TRUE(w.grabbed("Ctrl+z"));
}

}  // namespace
}  // namespace tavrel_desktop::hotkey
