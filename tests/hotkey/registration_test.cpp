// Registering the hotkeys with the system, and the conflict flags that record the outcome.
#include <gtest/gtest.h>

#include "hotkey/hotkey.h"
#include "hotkey/store.h"
#include "hotkey_world.h"

namespace tavrel_desktop::hotkey {
namespace {

using testing::HotkeyWorld;
using testing::row_text;
using Lines = std::vector<std::string>;

/// The chords of the 19 hotkeys that work at all times, in the order they are registered.
const Lines always_chords{"Ctrl+1", "Ctrl+Alt+z", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5",
                          "Ctrl+6", "Ctrl+7",     "Ctrl+8", "Ctrl+9", "Ctrl+0", "Alt+z"};

// Builds the log expected when each chord registers at the first try, in the given order. Tests
// then alter single entries for the chord that behaves differently.
Lines registered_lines(const Lines& chords) {
    Lines lines;
    for (const auto& chord : chords) lines.push_back("INFO 快捷键注册成功 " + chord);
    return lines;
}

// Nineteen rows are walked but only twelve have a chord; the other seven leave no log line and
// take no grab. The chords tried at the end belong to the canvas and single-key groups, which the
// start leaves alone.
TEST(RegisterAll, RegistersTheNineteenInOrderAndNothingElse) {
    HotkeyWorld w;
    w.start(true);
    EXPECT_EQ(w.registered_all, true);
    EXPECT_EQ(w.messages(), registered_lines(always_chords));
    EXPECT_EQ(w.grab_count(), always_chords.size());
    for (const char* chord : {"Ctrl+z", "Alt+r", "Ctrl+Space", "Ctrl+s", "r", "s"})
        EXPECT_FALSE(w.grabbed(chord)) << chord;
    EXPECT_EQ(*w.file(), builtin_defaults().dump());  // no flag changed: nothing written
}

// One refused chord turns the overall result to false but does not stop the walk: Alt+z, the last
// in the order, is still grabbed.
TEST(RegisterAll, AChordHeldElsewhereIsAConflictAndTheOthersStillRegister) {
    HotkeyWorld w;
    w.hold_elsewhere("Ctrl+3");
    auto app = w.start(true);
    EXPECT_EQ(w.registered_all, false);
    Lines expected = registered_lines(always_chords);
    // Ctrl+3 is the fourth chord registered, so its line is at index 3.
    expected[3] = "ERROR 快捷键注册失败 Ctrl+3";
    EXPECT_EQ(w.messages(), expected);
    EXPECT_EQ(w.grab_count(), always_chords.size() - 1);
    EXPECT_TRUE(w.grabbed("Alt+z"));
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_rectangle").conflict, true);
    EXPECT_EQ(w.file_json()["hotkey_tool_rectangle"].dump(),
              row_text("hotkey_tool_rectangle", "Ctrl+3", true));

    // Let go elsewhere: the next registration clears the flag.
    w.hold_elsewhere("Ctrl+3", false);
    w.forget_log();
    auto rows = reset_hotkeys(app, std::nullopt);
    EXPECT_EQ(rows.size(), 31u);
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_rectangle").conflict, false);
    auto lines = w.messages();
    // A reset frames the single lines with a summary of the release and one of the registration.
    // The start logs no such summary, as the exact comparisons of its log show.
    EXPECT_EQ(lines.front(), "INFO 快捷键全部注销成功");
    EXPECT_EQ(lines.back(), "INFO 快捷键全部注册成功");
    EXPECT_TRUE(w.grabbed("Ctrl+3"));
}

// Null and "" both count as having no chord, which is a success, so a flag left over in the file
// is cleared and written back. The two values themselves stay as they were.
TEST(RegisterAll, ARowWithoutAChordSucceedsAndLosesItsConflictFlag) {
    HotkeyWorld w;
    w.write_file("{\"hotkey_tool_line\":" + row_text("hotkey_tool_line", std::nullopt, true) +
                 ",\"hotkey_tool_laser\":" + row_text("hotkey_tool_laser", "", true) + "}");
    auto app = w.start(true);
    EXPECT_EQ(w.registered_all, true);
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_line"),
              (Hotkey{"hotkey_tool_line", std::nullopt, false}));
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_laser"), (Hotkey{"hotkey_tool_laser", "", false}));
    EXPECT_EQ(w.file_json()["hotkey_tool_line"].dump(),
              row_text("hotkey_tool_line", std::nullopt, false));
}

// The file holds a single row and the other rows take their built-in values. Ctrl+2 is then wanted
// twice: the earlier row registers it, and the later one finds it already ours, which is no
// conflict.
TEST(RegisterAll, TwoRowsWithOneChordRegisterItOnce) {
    HotkeyWorld w;
    w.write_file("{\"hotkey_tool_arrow\":" + row_text("hotkey_tool_arrow", "Ctrl+2", false) + "}");
    auto app = w.start(true);
    EXPECT_EQ(w.registered_all, true);
    Lines expected = registered_lines(always_chords);
    expected.erase(expected.begin() + 4);  // Ctrl+4 is no row's chord any more
    expected.insert(expected.begin() + 4, "INFO 快捷键已注册 Ctrl+2");
    EXPECT_EQ(w.messages(), expected);
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_arrow").conflict, false);
    EXPECT_TRUE(w.h.press("Ctrl+2"));
}

// A chord that cannot be parsed is treated like one the system refuses: an error line, a set flag
// and a false result.
TEST(RegisterAll, AnUnreadableChordIsAConflict) {
    HotkeyWorld w;
    w.write_file("{\"hotkey_tool_note\":" + row_text("hotkey_tool_note", "Ctrl+Nope", false) + "}");
    auto app = w.start(true);
    EXPECT_EQ(w.registered_all, false);
    // This row stands where Ctrl+6 would be, the seventh chord in the order.
    EXPECT_EQ(w.messages()[6], "ERROR 快捷键注册失败 Ctrl+Nope");
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_note").conflict, true);

    // Clearing it unregisters nothing and logs nothing.
    w.forget_log();
    unregister_hotkey(app, "hotkey_tool_note");
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_note"),
              (Hotkey{"hotkey_tool_note", std::nullopt, false}));
    EXPECT_TRUE(w.messages().empty());
}

// One call of register_hotkey and its outcome. `grabbed` tells whether the call adds a new grab,
// so it is false for a chord our program already holds.
struct OneRegistration {
    std::string name;
    std::string chord;
    bool grabbed;
    bool conflict;
    Lines lines;
};

class RegisterHotkey : public ::testing::TestWithParam<OneRegistration> {};

// The row is stored with the requested chord whatever the outcome; only the conflict flag tells a
// failure apart.
TEST_P(RegisterHotkey, StoresTheRowWithItsOutcome) {
    const auto& c = GetParam();
    HotkeyWorld w;
    w.hold_elsewhere("F9");
    auto app = w.start(true);
    w.forget_log();
    // Counted after the start, so only what this call adds is compared. Moving `hotkey_screenshot`
    // to Ctrl+F1 adds one grab, because its old chord is not released.
    const auto grabs = w.grab_count();
    register_hotkey(app, c.name, c.chord);
    EXPECT_EQ(hotkey_store_get(app, c.name), (Hotkey{c.name, c.chord, c.conflict}));
    EXPECT_EQ(w.file_json()[c.name].dump(), row_text(c.name, c.chord, c.conflict));
    EXPECT_EQ(w.grab_count(), grabs + (c.grabbed ? 1 : 0));
    if (c.grabbed) {
        EXPECT_TRUE(w.grabbed(c.chord));
    }
    EXPECT_EQ(w.messages(), c.lines);
}

// Two things keep a chord from the system: being a single key, such as "r", or belonging to one of
// certain names, such as `hotkey_tool_undo`, whose rows are only stored here. Neither logs a line
// or sets a flag. Other names are registered at once, even one the catalogue does not know.
INSTANTIATE_TEST_SUITE_P(
    Table, RegisterHotkey,
    ::testing::Values(
        OneRegistration{"hotkey_color_red", "r", false, false, {}},
        OneRegistration{"hotkey_line_dashed", "Shift+x", true, false, {"INFO 快捷键注册成功 Shift+x"}},
        // One character of two bytes is no single key: it goes to the system, which cannot read it.
        OneRegistration{"hotkey_color_blue", "é", false, true, {"ERROR 快捷键注册失败 é"}},
        OneRegistration{"hotkey_tool_undo", "Ctrl+Shift+u", false, false, {}},
        OneRegistration{"hotkey_screenshot_save", "F8", false, false, {}},
        OneRegistration{"hotkey_screenshot_copy", "F7", false, false, {}},
        OneRegistration{
            "hotkey_tool_line", "Ctrl+Alt+l", true, false, {"INFO 快捷键注册成功 Ctrl+Alt+l"}},
        OneRegistration{"hotkey_tool_line", "", false, false, {}},
        OneRegistration{"hotkey_tool_line", "Ctrl+Nope", false, true, {"ERROR 快捷键注册失败 Ctrl+Nope"}},
        OneRegistration{"hotkey_tool_line", "F9", false, true, {"ERROR 快捷键注册失败 F9"}},
        OneRegistration{"hotkey_tool_line", "Ctrl+2", false, false, {"INFO 快捷键已注册 Ctrl+2"}},
        OneRegistration{"hotkey_screenshot", "Ctrl+F1", true, false, {"INFO 快捷键注册成功 Ctrl+F1"}},
        OneRegistration{"hotkey_cursor_toggle", "Alt+F2", true, false, {"INFO 快捷键注册成功 Alt+F2"}},
        OneRegistration{"any name", "Meta+k", true, false, {"INFO 快捷键注册成功 Meta+k"}}));

// Registering does not look up the name's previous chord, so both stay held. To free the old one,
// unregister the name first, while its row still has that chord.
TEST(RegisterHotkey, KeepsTheOldChordOfTheNameRegistered) {
    HotkeyWorld w;
    auto app = w.start(true);
    register_hotkey(app, "hotkey_tool_darw", "Ctrl+Shift+2");
    EXPECT_TRUE(w.grabbed("Ctrl+2"));
    EXPECT_TRUE(w.grabbed("Ctrl+Shift+2"));
}

// The log line carries the row's name, where registering logs the chord.
TEST(UnregisterHotkey, StoresTheRowClearedThenLetsTheChordGo) {
    HotkeyWorld w;
    auto app = w.start(true);
    w.forget_log();
    unregister_hotkey(app, "hotkey_tool_darw");
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_darw"),
              (Hotkey{"hotkey_tool_darw", std::nullopt, false}));
    EXPECT_FALSE(w.grabbed("Ctrl+2"));
    EXPECT_EQ(w.messages(), (Lines{"INFO 快捷键注销成功 hotkey_tool_darw"}));

    // A single-key chord is not registered: the row is cleared, the system untouched.
    unregister_hotkey(app, "hotkey_color_red");
    EXPECT_EQ(hotkey_store_get(app, "hotkey_color_red").value, std::nullopt);
    // Still the one line from the first call, since the second logs nothing.
    EXPECT_EQ(w.messages().size(), 1u);
}

TEST(UnregisterHotkey, ARowWithoutAChordIsLeftAlone) {
    HotkeyWorld w;
    auto app = w.start(true);
    // With the file gone, any write by the calls below would show up as a new file.
    std::filesystem::remove(w.h.roaming_dir() / "hotkeys.json");
    w.forget_log();
    unregister_hotkey(app, "hotkey_tool_cloud");
    unregister_hotkey(app, "not stored");
    EXPECT_FALSE(w.file());
    EXPECT_TRUE(w.messages().empty());
}

// A reset lets go of all our grabs, including those made for the canvas or by a single call, but
// registers only the start group again. `hotkey_color_red` therefore keeps Alt+Shift+r in its row
// while the system no longer holds it for us.
TEST(ResetHotkeys, UnregistersEverythingAndRegistersTheNineteenFromTheNewTable) {
    HotkeyWorld w;
    auto app = w.start(true);
    set_canvas_hotkeys(app, true);
    register_hotkey(app, "hotkey_color_red", "Alt+Shift+r");
    w.forget_log();
    // The given flag is true, yet the row ends with false: the flag comes from the registration's
    // outcome and not from the caller.
    auto rows = reset_hotkeys(app, std::vector<Hotkey>{{"hotkey_tool_darw", "F3", true}});
    EXPECT_EQ(rows.size(), 31u);
    EXPECT_FALSE(w.grabbed("Ctrl+z"));
    EXPECT_FALSE(w.grabbed("Alt+Shift+r"));
    EXPECT_FALSE(w.grabbed("Ctrl+2"));
    EXPECT_TRUE(w.grabbed("F3"));
    // F3 takes the place of Ctrl+2, so the number stays at twelve.
    EXPECT_EQ(w.grab_count(), always_chords.size());
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_darw"), (Hotkey{"hotkey_tool_darw", "F3", false}));
    EXPECT_EQ(hotkey_store_get(app, "hotkey_color_red").value, "Alt+Shift+r");
    auto lines = w.messages();
    EXPECT_EQ(lines.front(), "INFO 快捷键全部注销成功");
    EXPECT_EQ(lines.back(), "INFO 快捷键全部注册成功");
}

// Ctrl+9 is ours from the start; the reset releases it and then loses it to the other holder. The
// failure reaches the log and the row's flag, and no conflict window opens.
TEST(ResetHotkeys, AFailedRegistrationIsOnlyLogged) {
    HotkeyWorld w;
    auto app = w.start(true);
    w.hold_elsewhere("Ctrl+9");
    w.forget_log();
    reset_hotkeys(app, std::nullopt);
    EXPECT_EQ(w.messages().back(), "ERROR 快捷键全部注册失败");
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_whiteboard").conflict, true);
    EXPECT_FALSE(w.h.window("hotkey_conflict"));
}

}  // namespace
}  // namespace tavrel_desktop::hotkey
