// The hotkey table and its file: the start, every operation, and the poisoned lock.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "fw/failure.h"
#include "hotkey/row_reader.h"
#include "hotkey/store.h"
#include "hotkey_world.h"

namespace tavrel_desktop::hotkey {
namespace {

using testing::HotkeyWorld;
using testing::row_text;

// The log target by which the tests pick out the store's own lines.
const char* const store_target = "tavrel_desktop::hotkey::store";

// The built-in row of that name, or an empty row when there is none, so a mistyped name shows up
// as a failed comparison.
Hotkey builtin(const std::string& name) {
    for (const Hotkey& row : builtin_hotkeys())
        if (row.name == name) return row;
    return {};
}

// Works on its own copy, so two lists can be compared by content without relying on the order in
// which the table lists its rows.
std::vector<Hotkey> sorted(std::vector<Hotkey> rows) {
    std::sort(rows.begin(), rows.end(), [](const Hotkey& a, const Hotkey& b) { return a.name < b.name; });
    return rows;
}

// Fixed positions pin the order as well as the contents, so inserting a row in the middle fails
// here. Of the 31 rows 7 have no value, which leaves 24 with a combination.
TEST(HotkeyStore, BuiltInRowsInTheirOrder) {
    auto rows = builtin_hotkeys();
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows.front(), (Hotkey{"hotkey_cursor_toggle", "Ctrl+Alt+z", false}));
    EXPECT_EQ(rows[7], (Hotkey{"hotkey_tool_ellipse", std::nullopt, false}));
    EXPECT_EQ(rows[12], (Hotkey{"hotkey_tool_mouse", "Ctrl+Space", false}));
    EXPECT_EQ(rows[22], (Hotkey{"hotkey_screenshot_save", "Ctrl+s", false}));
    EXPECT_EQ(rows.back(), (Hotkey{"hotkey_color_grey", "w", false}));
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const Hotkey& r) { return r.conflict; }));
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Hotkey& r) { return !r.value; }), 7);
}

// With no file present, the start writes one whose text equals dump() exactly, so there is no
// indentation and no final newline. The loaded line belongs to a start that took its rows from a
// file.
TEST(HotkeyStore, FirstStartWritesTheDefaultsCompactlyWithoutALoadedLine) {
    HotkeyWorld w;
    auto app = w.start();
    EXPECT_EQ(sorted(hotkey_store_list(app)), sorted(builtin_hotkeys()));
    ASSERT_TRUE(w.file());
    EXPECT_EQ(*w.file(), builtin_defaults().dump());
    EXPECT_EQ(w.file_json().size(), 31u);
    EXPECT_TRUE(w.messages(store_target).empty());
}

TEST(HotkeyStore, ASingleMemberFileOverridesOneRowAndIsNotRewritten) {
    HotkeyWorld w;
    const std::string text = "{ \"hotkey_tool_darw\" : " +
                             row_text("hotkey_tool_darw", "Ctrl+Shift+d", false) + " }\n";
    w.write_file(text);
    auto app = w.start();
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_darw"),
              (Hotkey{"hotkey_tool_darw", "Ctrl+Shift+d", false}));
    for (const Hotkey& row : builtin_hotkeys()) {
        if (row.name != "hotkey_tool_darw") {
            EXPECT_EQ(hotkey_store_get(app, row.name), row);
        }
    }
    EXPECT_EQ(hotkey_store_list(app).size(), 31u);
    EXPECT_EQ(w.file(), text);
    EXPECT_EQ(w.messages(store_target), (std::vector<std::string>{"INFO hotkeys loaded"}));
    hotkey_store_set(app, {"hotkey_color_red", "Alt+r", false});
    EXPECT_EQ(w.file_json().size(), 31u);
}

class UnreadableFile : public ::testing::TestWithParam<std::string> {};

/// The warning that names the unreadable file and the copy kept of it.
std::string kept_aside_warning(const HotkeyWorld& w) {
    const auto file = w.h.roaming_dir() / "hotkeys.json";
    return "WARN " + file.string() + " cannot be read as the hotkey table: kept as " + file.string() +
           ".corrupt, the built-in hotkeys replace it";
}

TEST_P(UnreadableFile, IsKeptAsideAndReplacedByTheDefaults) {
    HotkeyWorld w;
    w.write_file(GetParam());
    auto app = w.start();
    EXPECT_EQ(w.file(), builtin_defaults().dump());
    EXPECT_EQ(sorted(hotkey_store_list(app)), sorted(builtin_hotkeys()));
    EXPECT_EQ(w.h.file("hotkeys.json.corrupt"), GetParam());
    EXPECT_EQ(w.messages(store_target), std::vector<std::string>{kept_aside_warning(w)});
}

TEST(HotkeyStore, OnlyTheLatestUnreadableFileIsKept) {
    HotkeyWorld w;
    std::filesystem::create_directories(w.h.roaming_dir());
    std::ofstream(w.h.roaming_dir() / "hotkeys.json.corrupt") << "older";
    w.write_file("{\"cut");
    w.start();
    EXPECT_EQ(w.h.file("hotkeys.json.corrupt"), "{\"cut");
}

/// Makes this process an ordinary user's (nobody's) when it runs as root; false when it
/// cannot. Only in a child process: the change cannot be undone.
bool become_ordinary_user() {
    if (::getuid() != 0) return true;
    const uid_t nobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

bool can_become_ordinary_user() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(become_ordinary_user() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

/// The start with a file its owner may not read, as an ordinary user; a text per fault.
std::vector<std::string> start_with_a_file_nobody_may_read() {
    std::vector<std::string> faults;
    auto expect = [&](bool held, const char* what) {
        if (!held) faults.push_back(what);
    };
    HotkeyWorld w;
    w.write_file("{" + row_text("hotkey_color_red", "Alt+1", false) + "}");
    const auto file = w.h.roaming_dir() / "hotkeys.json";
    ::chmod(file.c_str(), 0);
    auto app = w.start();
    expect(w.messages(store_target) == std::vector<std::string>{kept_aside_warning(w)}, "no warning");
    struct stat written {};
    expect(::stat(file.c_str(), &written) == 0 && (written.st_mode & 0777) == 0600,
           "not rw for the owner");
    expect(w.file() == builtin_defaults().dump(), "not the defaults");
    hotkey_store_set(app, {"hotkey_color_red", "Alt+2", false});
    expect(w.file_json()["hotkey_color_red"]["value"] == "Alt+2", "the change is not in the file");
    ::chmod((file.string() + ".corrupt").c_str(), 0600);
    expect(w.h.file("hotkeys.json.corrupt") == "{" + row_text("hotkey_color_red", "Alt+1", false) + "}",
           "the presenter's table is not kept");
    return faults;
}

TEST(HotkeyStore, AFileItsOwnerMayNotReadIsKeptAsideAndTheNewOneIsReadable) {
    if (!can_become_ordinary_user()) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EXIT(
        {
            if (!become_ordinary_user()) std::_Exit(3);
            auto faults = start_with_a_file_nobody_may_read();
            for (const auto& fault : faults) std::fprintf(stderr, "fault: %s\n", fault.c_str());
            std::_Exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HotkeyStore, StaleTemporaryFilesOfTheTableAreRemovedAtStart) {
    HotkeyWorld w;
    w.write_file("{}");
    for (const char* name : {".hotkeys.json.q1W2e3", ".hotkeys.json.ZZZZZZ"})
        std::ofstream(w.h.roaming_dir() / name) << "{\"half";
    w.start();
    for (const char* name : {".hotkeys.json.q1W2e3", ".hotkeys.json.ZZZZZZ"})
        EXPECT_FALSE(std::filesystem::exists(w.h.roaming_dir() / name)) << name;
    EXPECT_EQ(w.file(), "{}");
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableFile,
                         ::testing::Values("{\"hotkey_tool_darw\":{\"name\":\"hotkey_to", "", "[1,2,3]",
                                           "null", "\"text\"",
                                           "{\"hotkey_tool_darw\":" + std::string(60000, '[') +
                                               std::string(60000, ']') + "}"));

TEST(HotkeyStore, StoredValuesAreTakenAsTheyStand) {
    HotkeyWorld w;
    w.write_file(R"({"hotkey_tool_text":{"extra":[1],"name":"hotkey_tool_text","conflict":true},)"
                 R"("odd_key":{"name":"other","value":"a","conflict":false},)"
                 R"("hotkey_tool_note":["hotkey_tool_note",null,false]})");
    auto app = w.start();
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_text"),
              (Hotkey{"hotkey_tool_text", std::nullopt, true}));
    EXPECT_EQ(hotkey_store_get(app, "odd_key"), (Hotkey{"other", "a", false}));
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_note"),
              (Hotkey{"hotkey_tool_note", std::nullopt, false}));
    EXPECT_EQ(hotkey_store_list(app).size(), 32u);

    hotkey_store_set(app, {"hotkey_tool_arrow", "", false});
    auto file = w.file_json();
    EXPECT_EQ(file["hotkey_tool_text"].dump(),
              R"({"extra":[1],"name":"hotkey_tool_text","conflict":true})");
    EXPECT_EQ(file["hotkey_tool_arrow"].dump(), row_text("hotkey_tool_arrow", "", false));
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_arrow").value, "");

    hotkey_store_set(app, {"hotkey_tool_text", "Ctrl+5", false});
    EXPECT_EQ(w.file_json()["hotkey_tool_text"].dump(), row_text("hotkey_tool_text", "Ctrl+5", false));
}

TEST(HotkeyStore, GettingANameThatIsNotStoredStoresNothing) {
    HotkeyWorld w;
    auto app = w.start();
    std::filesystem::remove(w.h.roaming_dir() / "hotkeys.json");
    EXPECT_EQ(hotkey_store_get(app, "hotkey_none"), (Hotkey{"hotkey_none", std::nullopt, false}));
    auto rows = hotkey_store_list(app);
    EXPECT_TRUE(
        std::none_of(rows.begin(), rows.end(), [](const Hotkey& r) { return r.name == "hotkey_none"; }));
    EXPECT_FALSE(w.file());  // neither get nor list writes
}

TEST(HotkeyStore, ResetWithAListStoresRowByRowAndAlwaysWrites) {
    HotkeyWorld w;
    auto app = w.start();
    std::filesystem::remove(w.h.roaming_dir() / "hotkeys.json");
    // An empty list changes no row, yet the missing file comes back.
    hotkey_store_reset(app, std::vector<Hotkey>{});
    EXPECT_EQ(w.file(), builtin_defaults().dump());

    // Rows are stored over the present table, not in place of it: hotkey_extra makes 32. The name
    // given twice ends with its later value, Alt+2.
    hotkey_store_reset(app, std::vector<Hotkey>{{"hotkey_extra", "F5", true},
                                                {"hotkey_color_red", "Alt+1", false},
                                                {"hotkey_color_red", "Alt+2", false}});
    EXPECT_EQ(hotkey_store_list(app).size(), 32u);
    EXPECT_EQ(hotkey_store_get(app, "hotkey_extra"), (Hotkey{"hotkey_extra", "F5", true}));
    EXPECT_EQ(hotkey_store_get(app, "hotkey_color_red").value, "Alt+2");
    EXPECT_EQ(w.file_json().size(), 32u);
    // The reset line is logged only for the reset without a list, below.
    EXPECT_TRUE(w.messages(store_target).empty());

    // Without a list the built-in rows replace everything, so hotkey_extra is gone and the count
    // falls from 32 to 31.
    hotkey_store_reset(app, std::nullopt);
    EXPECT_EQ(sorted(hotkey_store_list(app)), sorted(builtin_hotkeys()));
    EXPECT_EQ(w.file(), builtin_defaults().dump());
    EXPECT_EQ(w.messages(store_target), (std::vector<std::string>{"INFO hotkeys reset"}));
}

TEST(HotkeyStore, ARefusedStoredValuePoisonsTheTableForGood) {
    HotkeyWorld w;
    // The 5 is valid JSON but not a valid value. The start does not check rows, so the error waits
    // until this row is read.
    w.write_file(R"({"hotkey_tool_arrow":{"name":"hotkey_tool_arrow","value":5,"conflict":false}})");
    auto app = w.start();
    EXPECT_EQ(hotkey_store_get(app, "hotkey_tool_text"), builtin("hotkey_tool_text"));
    // This read fails while the table is locked, which poisons it. The get on the next line asks
    // for a row that was readable just before and now fails too.
    EXPECT_THROW(hotkey_store_get(app, "hotkey_tool_arrow"), fw::Failure);
    EXPECT_THROW(hotkey_store_get(app, "hotkey_tool_text"), fw::Failure);
    EXPECT_THROW(hotkey_store_list(app), fw::Failure);
    const auto before = w.file();
    EXPECT_THROW(hotkey_store_set(app, {"hotkey_tool_arrow", "Ctrl+4", false}), fw::Failure);
    // Even a full reset cannot bring the table back, and neither refused operation touches the
    // file.
    EXPECT_THROW(hotkey_store_reset(app, std::nullopt), fw::Failure);
    EXPECT_EQ(w.file(), before);
}

TEST(HotkeyStore, AFailedWritePoisonsTheTable) {
    HotkeyWorld w;
    auto app = w.start();
    // The roaming folder becomes a plain file: the table's file cannot be written.
    std::filesystem::remove_all(w.h.roaming_dir());
    // A plain file now stands where the folder was, so the set fails at its write, with the table
    // locked.
    std::ofstream(w.h.roaming_dir()) << "not a folder";
    EXPECT_THROW(hotkey_store_set(app, {"hotkey_tool_arrow", "Ctrl+4", false}), fw::Failure);
    // The obstacle is cleared away so that the failures below can only come from the poisoned
    // table and not from the disk.
    std::filesystem::remove(w.h.roaming_dir());
    EXPECT_THROW(hotkey_store_get(app, "hotkey_tool_text"), fw::Failure);
    EXPECT_THROW(hotkey_store_set(app, {"hotkey_tool_arrow", "Ctrl+4", false}), fw::Failure);
    EXPECT_FALSE(w.file());
}

TEST(HotkeyStore, EveryOperationFailsBeforeTheTableIsMade) {
    // The bare harness is used instead of HotkeyWorld's start, so nothing has made the table that
    // the four operations need.
    tavrel_test::SimHarness h;
    auto app = h.build();
    EXPECT_THROW(hotkey_store_get(app, "hotkey_screenshot"), fw::Failure);
    EXPECT_THROW(hotkey_store_list(app), fw::Failure);
    EXPECT_THROW(hotkey_store_set(app, {"a", "b", false}), fw::Failure);
    EXPECT_THROW(hotkey_store_reset(app, std::nullopt), fw::Failure);
}

TEST(HotkeyStore, AStartThatCannotWriteTheDefaultsFails) {
    HotkeyWorld w;
    // The parent folder has to exist, or the stream could not create the plain file that blocks
    // the roaming folder. All of this comes before the start, whose write of the defaults then
    // fails and is not swallowed.
    std::filesystem::create_directories(w.h.roaming_dir().parent_path());
    std::ofstream(w.h.roaming_dir()) << "not a folder";
    EXPECT_THROW(w.start(), fw::Failure);
}

}  // namespace
}  // namespace tavrel_desktop::hotkey
