// The hotkey commands as pages call them, through the command handler.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "hotkey/store.h"
#include "hotkey_world.h"

namespace tavrel_desktop::hotkey {
namespace {

using fw::Json;
using testing::HotkeyWorld;
using testing::row_text;

// Drives the list, get, register, unregister and reset commands from the `settings` window and
// compares three things: the answer, the chords held on the system and the text of hotkeys.json.
// Each test builds its own HotkeyWorld and starts it with registration on, so the built-in chords
// are already held when the first command arrives. Refused calls are checked against a snapshot
// taken just before them. The last test reads the file from a second thread while commands are
// being handled.
std::set<std::string> names_of(const Json& rows) {
    std::set<std::string> names;
    for (const Json& row : rows) names.insert(row.at("name").get<std::string>());
    return names;
}

std::set<std::string> builtin_names() {
    std::set<std::string> names;
    for (const Hotkey& row : builtin_hotkeys()) names.insert(row.name);
    return names;
}

// Getting an unknown name answers with an empty row and does not add that name to the list. An
// empty chord is stored as "", while unregistering stores null, so the file keeps the two apart.
TEST(HotkeyCommands, ListGetRegisterUnregister) {
    HotkeyWorld w;
    w.start(true);
    auto list = w.h.invoke("settings", "hotkey_list");
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(names_of(list.value), builtin_names());
    EXPECT_EQ(list.value.size(), 31u);

    auto got = w.h.invoke("settings", "hotkey_get", {{"name", "hotkey_tool_mouse"}});
    EXPECT_EQ(got.value.dump(), row_text("hotkey_tool_mouse", "Ctrl+Space", false));
    got = w.h.invoke("settings", "hotkey_get", {{"name", "nothing"}});
    EXPECT_EQ(got.value.dump(), row_text("nothing", std::nullopt, false));
    EXPECT_FALSE(names_of(w.h.invoke("settings", "hotkey_list").value).contains("nothing"));

    auto reg = w.h.invoke("settings", "hotkey_register",
                          {{"name", "hotkey_tool_cloud"}, {"value", "Alt+c"}});
    ASSERT_TRUE(reg.ok());
    EXPECT_TRUE(reg.value.is_null());
    EXPECT_TRUE(w.grabbed("Alt+c"));
    EXPECT_TRUE(w.h.invoke("settings", "hotkey_register", {{"name", "x"}, {"value", ""}}).ok());
    EXPECT_EQ(w.file_json()["x"].dump(), row_text("x", "", false));

    auto unreg = w.h.invoke("settings", "hotkey_unregister", {{"name", "hotkey_tool_cloud"}});
    ASSERT_TRUE(unreg.ok());
    EXPECT_TRUE(unreg.value.is_null());
    EXPECT_FALSE(w.grabbed("Alt+c"));
    EXPECT_EQ(w.file_json()["hotkey_tool_cloud"].dump(),
              row_text("hotkey_tool_cloud", std::nullopt, false));
}

// An absent `hotkeys` and a null one mean the same: back to the built-in rows. The added
// `hotkey_extra` row disappears and its F4 is released.
TEST(HotkeyCommands, ResetWithoutAListGivesTheBuiltInRows) {
    for (const Json& args : {Json::object(), Json{{"hotkeys", nullptr}}}) {
        HotkeyWorld w;
        w.hold_elsewhere("Ctrl+7");
        w.start(true);
        w.h.invoke("settings", "hotkey_register", {{"name", "hotkey_extra"}, {"value", "F4"}});
        auto reset = w.h.invoke("settings", "hotkey_reset", args);
        ASSERT_TRUE(reset.ok()) << args.dump();
        EXPECT_EQ(names_of(reset.value), builtin_names());
        for (const Json& row : reset.value) {
            // Ctrl+7 is held elsewhere from before the start, so only the row that has it by
            // default may carry the flag.
            EXPECT_EQ(row.at("conflict"), row.at("name") == "hotkey_tool_magnifier") << row.dump();
        }
        EXPECT_FALSE(w.grabbed("F4"));
    }
}

// A given list is merged into the table by name and does not replace it: 31 built-in rows plus
// `extra` make 32. The list may mix the array and object forms of a row. An empty list therefore
// changes nothing, unlike a null one, which would drop `extra` again.
TEST(HotkeyCommands, ResetWithAListStoresItAndRegistersAgain) {
    HotkeyWorld w;
    w.start(true);
    auto reset = w.h.invoke("settings", "hotkey_reset",
                            {{"hotkeys", Json::parse(R"([["hotkey_tool_darw","F2",false],
                                                         {"name":"extra","value":null,"conflict":true}])")}});
    ASSERT_TRUE(reset.ok());
    EXPECT_EQ(reset.value.size(), 32u);
    EXPECT_TRUE(w.grabbed("F2"));
    EXPECT_FALSE(w.grabbed("Ctrl+2"));
    const auto before = w.file();
    reset = w.h.invoke("settings", "hotkey_reset", {{"hotkeys", Json::array()}});
    EXPECT_EQ(reset.value.size(), 32u);
    EXPECT_EQ(w.file(), before);
}

// One call that must fail, with the exact error text the page receives.
struct Refusal {
    const char* command;
    Json args;
    const char* text;
};

class HotkeyCommandRefusals : public ::testing::TestWithParam<Refusal> {};

// Arguments are read completely before anything is done, so a refused call leaves the file, the
// grabs and the log as they were.
TEST_P(HotkeyCommandRefusals, ChangeNothing) {
    HotkeyWorld w;
    w.start(true);
    const auto file = w.file();
    const auto grabs = w.h.desktop().shell().grabbed();
    w.forget_log();
    auto answer = w.h.invoke("settings", GetParam().command, GetParam().args);
    ASSERT_TRUE(answer.err());
    EXPECT_EQ(answer.error(), GetParam().text);
    EXPECT_EQ(w.file(), file);
    EXPECT_EQ(w.h.desktop().shell().grabbed(), grabs);
    EXPECT_TRUE(w.messages().empty());
}

// A missing key and a null value give different texts. In the first reset case the leading element
// is valid, yet its F2 must not be registered, because the second element lacks `conflict`.
INSTANTIATE_TEST_SUITE_P(
    Table, HotkeyCommandRefusals,
    ::testing::Values(
        Refusal{"hotkey_register",
                {{"name", "hotkey_tool_darw"}},
                "invalid args `value` for command `hotkey_register`: command hotkey_register missing "
                "required key value"},
        Refusal{"hotkey_register",
                {{"name", "hotkey_tool_darw"}, {"value", nullptr}},
                "invalid args `value` for command `hotkey_register`: invalid type: null, expected a "
                "borrowed string"},
        Refusal{
            "hotkey_reset",
            {{"hotkeys", Json::parse(R"([["hotkey_tool_darw","F2",false],{"name":"a","value":"F3"}])")}},
            "invalid args `hotkeys` for command `hotkey_reset`: missing field `conflict`"},
        Refusal{
            "hotkey_reset",
            {{"hotkeys", 5}},
            "invalid args `hotkeys` for command `hotkey_reset`: invalid type: integer `5`, expected a "
            "sequence"}));

// A reader on another thread must find complete JSON holding all the built-in names at whatever
// moment it looks.
TEST(HotkeyCommands, ConcurrentCallsNeverLeaveABrokenFile) {
    HotkeyWorld w;
    w.start(true);
    const auto window = w.h.window("settings")->id;
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, broken{0};
    const auto expected = builtin_names();
    std::thread reader([&] {
        while (!done) {
            auto text = w.file();
            if (!text) continue;
            // With exceptions turned off, a half-written text gives a discarded value; a throw on
            // this thread would end the whole test program.
            Json file = Json::parse(*text, nullptr, false);
            bool whole = !file.is_discarded() && file.is_object();
            for (const auto& name : expected) whole = whole && file.contains(name);
            if (!whole) ++broken;
            ++reads;
        }
    });
    constexpr int calls = 40;
    // Even rounds register a new name and odd ones list, so 20 of the 40 calls add a row. The
    // chords repeat after six registrations: rounds 0 and 12 both use F1.
    for (int i = 0; i < calls; ++i) {
        Json args = i % 2 == 0 ? Json{{"name", "extra_" + std::to_string(i)},
                                      {"value", "F" + std::to_string(1 + i % 12)}}
                               : Json::object();
        Json message = {
            {"id", 1000 + i}, {"name", i % 2 == 0 ? "hotkey_register" : "hotkey_list"}, {"args", args}};
        w.h.backend().deliver_page_message(window, message.dump());
    }
    w.h.settle();
    // Set before the join, since the reader loops until it sees this flag.
    done = true;
    reader.join();
    EXPECT_EQ(broken, 0);
    // Without one finished read, a count of zero broken files would prove nothing.
    EXPECT_GT(reads, 0);
    for (int i = 0; i < calls; ++i)
        EXPECT_TRUE(w.h.answer("settings", static_cast<uint64_t>(1000 + i)).ok()) << i;
    auto file = w.file_json();
    // 31 + 40 / 2 = 51 rows: no registration was lost to another one.
    EXPECT_EQ(file.size(), 31u + calls / 2);
    for (int i = 0; i < calls; i += 2) EXPECT_TRUE(file.contains("extra_" + std::to_string(i))) << i;
}

}  // namespace
}  // namespace tavrel_desktop::hotkey
