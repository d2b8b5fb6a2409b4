// The hotkey row's JSON forms: what the reader accepts and the texts it refuses with.
#include <gtest/gtest.h>

#include "command/args.h"
#include "hotkey/row_reader.h"

namespace tavrel_desktop::hotkey {
namespace {

using fw::Json;

// Feeds JSON values to the row reader and compares either the row it gives or the exact text of
// its refusal, then does the same for a list of rows. The writer is checked for its fixed key
// order and by reading its output back. Both directions matter together, because hotkeys.json and
// the command answers use the written form, while pages may send any of the accepted ones.
struct Accepted {
    const char* json;
    Hotkey row;
};

class RowReaderAccepts : public ::testing::TestWithParam<Accepted> {};

// Stops at a refusal and prints its reason, since there is no row to compare then.
TEST_P(RowReaderAccepts, Table) {
    auto read = read_hotkey(Json::parse(GetParam().json));
    ASSERT_TRUE(read.ok()) << GetParam().json << ": " << read.reason();
    EXPECT_EQ(read.value(), GetParam().row) << GetParam().json;
}

// Keys may come in any order, unknown ones are skipped, and names are case-sensitive: "Value" with
// a number is ignored beside "value". A missing `value` reads as null, but "" stays an empty
// string. The array form is positional: name, value, conflict.
INSTANTIATE_TEST_SUITE_P(
    Table, RowReaderAccepts,
    ::testing::Values(
        Accepted{R"({"name":"hotkey_tool_darw","value":"Ctrl+2","conflict":false})",
                 {"hotkey_tool_darw", "Ctrl+2", false}},
        Accepted{R"({"conflict":true,"name":"a"})", {"a", std::nullopt, true}},
        Accepted{R"({"name":"a","value":null,"conflict":false})", {"a", std::nullopt, false}},
        Accepted{R"({"name":"a","value":"","conflict":false})", {"a", "", false}},
        Accepted{R"({"name":"a","extra":[1,{"x":2}],"Value":5,"conflict":true,"value":"r"})",
                 {"a", "r", true}},
        Accepted{R"(["打开","Ctrl+Alt+z",true])", {"打开", "Ctrl+Alt+z", true}},
        Accepted{R"(["a",null,false])", {"a", std::nullopt, false}}));

// Holds a built value and not a text, because the rows with a repeated key cannot come from
// parsing.
struct Refused {
    Json value;
    const char* reason;
};

class RowReaderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(RowReaderRefuses, WithTheReadersMessage) {
    auto read = read_hotkey(GetParam().value);
    ASSERT_FALSE(read.ok()) << GetParam().value.dump();
    EXPECT_EQ(read.reason(), GetParam().reason) << GetParam().value.dump();
}

/// A row with `key` given a second time: a parsed text cannot repeat a key, an object built
/// by hand can (the ordered map keeps both entries).
Json repeated(const char* text, const char* key, Json again) {
    Json object = Json::parse(text);
    // Appending to the underlying container skips the key lookup; assigning through the key would
    // overwrite the first entry.
    object.get_ref<Json::object_t&>().emplace_back(key, std::move(again));
    return object;
}

// The cases also fix which fault is named first. A repeated `name` is refused before its new value
// 5 is looked at, and a repeated `value` before the missing `conflict` is noticed. In [1] the
// wrong type of the first element wins over the short length, and an empty object reports `name`
// before `conflict`.
INSTANTIATE_TEST_SUITE_P(
    Table, RowReaderRefuses,
    ::testing::Values(
        Refused{nullptr, "invalid type: null, expected struct Hotkey"},
        Refused{"Ctrl+1", "invalid type: string \"Ctrl+1\", expected struct Hotkey"},
        Refused{7, "invalid type: integer `7`, expected struct Hotkey"},
        Refused{Json::parse(R"(["a",null])"), "invalid length 2, expected struct Hotkey with 3 elements"},
        Refused{Json::array(), "invalid length 0, expected struct Hotkey with 3 elements"},
        Refused{Json::parse(R"(["a",null,false,1])"),
                "invalid length 4, expected fewer elements in array"},
        Refused{Json::parse(R"({"value":"r","conflict":false})"), "missing field `name`"},
        Refused{Json::parse(R"({"name":"a","value":"r"})"), "missing field `conflict`"},
        Refused{Json::object(), "missing field `name`"},
        Refused{repeated(R"({"name":"a","conflict":false})", "name", 5), "duplicate field `name`"},
        Refused{repeated(R"({"name":"a","value":"r"})", "value", nullptr), "duplicate field `value`"},
        Refused{repeated(R"({"conflict":true,"name":"a"})", "conflict", true),
                "duplicate field `conflict`"},
        Refused{Json::parse(R"({"name":5,"conflict":false})"),
                "invalid type: integer `5`, expected a string"},
        Refused{Json::parse(R"({"name":"a","value":true,"conflict":false})"),
                "invalid type: boolean `true`, expected a string"},
        Refused{Json::parse(R"({"name":"a","conflict":"false"})"),
                "invalid type: string \"false\", expected a boolean"},
        Refused{Json::parse(R"(["a",null,0])"), "invalid type: integer `0`, expected a boolean"},
        Refused{Json::parse(R"([1])"), "invalid type: integer `1`, expected a string"}));

// The stored text is compared as a string elsewhere, so key order and the difference between null
// and "" are part of the format.
TEST(RowWriter, WritesNameValueConflictInOrderWithNullForNone) {
    EXPECT_EQ(hotkey_to_json({"hotkey_color_red", "r", true}).dump(),
              R"({"name":"hotkey_color_red","value":"r","conflict":true})");
    EXPECT_EQ(hotkey_to_json({"a", std::nullopt, false}).dump(),
              R"({"name":"a","value":null,"conflict":false})");
    EXPECT_EQ(hotkey_to_json({"a", "", false}).dump(), R"({"name":"a","value":"","conflict":false})");
    const Hotkey row{"快捷键", "Ctrl+Alt+z", false};
    EXPECT_EQ(read_hotkey(hotkey_to_json(row)).value(), row);
}

// Reading ends at the first bad element: the second one lacks `conflict`, so the equally bad [1]
// after it is not reported. The reason is the row reader's own text, without the element's
// position. An empty array is a valid list.
TEST(RowListReader, ReadsInOrderAndRefusesWithTheFirstRefusedElement) {
    using command::kind::Hotkeys;
    auto rows = Hotkeys::read(Json::parse(R"([{"name":"a","conflict":false},["b","x",true]])"));
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rows.value(), (std::vector<Hotkey>{{"a", std::nullopt, false}, {"b", "x", true}}));
    EXPECT_TRUE(Hotkeys::read(Json::array()).ok());
    EXPECT_EQ(Hotkeys::read(Json::parse(R"([{"name":"a","conflict":false},{"name":"b"},[1]])")).reason(),
              "missing field `conflict`");
    EXPECT_EQ(Hotkeys::read(5).reason(), "invalid type: integer `5`, expected a sequence");
    EXPECT_EQ(Hotkeys::read(Json::object()).reason(), "invalid type: map, expected a sequence");
}

}  // namespace
}  // namespace tavrel_desktop::hotkey
