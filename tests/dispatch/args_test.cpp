// Reading one keyed argument: every kind, every refusal reason.
#include <gtest/gtest.h>

#include "command/args.h"
#include "records/context_menu.h"

namespace tavrel_desktop::command {
namespace {

// Reads single arguments out of JSON and compares the result as text, so that one table can hold
// kinds with different value types. outcome calls read_argument for its kind and renders the value
// through the matching show overload after "ok ", or returns the refusal's reason. Each row names
// an instance of outcome, a command, a key and raw JSON, which the loop parses and passes on. The
// tests after the table cover what text cannot show: the exact double, and that a view points into
// the arguments.
std::string show(bool v) { return v ? "true" : "false"; }
// Whole doubles keep their fraction, so 200 read as a number shows as "200.0", while an unsigned
// integer shows without one.
std::string show(double v) { return records::float_text(v); }
std::string show(uint32_t v) { return std::to_string(v); }
// The quotes tell a string from a number with the same digits. Pass a string or a view here: a
// bare char pointer would choose the bool overload, because a built-in conversion beats one
// through a class.
std::string show(std::string_view v) { return records::quoted_text(v); }
std::string show(const records::MouseSkinOffset& v) { return show(v.x) + "," + show(v.y); }
std::string show(const records::ContextMenuPayload& v) {
    return show(v.x) + "," + show(v.y) + "," + records::serialize_context_menu_items(v.items);
}
// A row prints as name=value, with "none" for a missing value and "!" after a conflict, so
// ["b",null,true] becomes b=none!.
std::string show(const std::vector<hotkey::Hotkey>& rows) {
    std::string out = std::to_string(rows.size()) + " rows";
    for (const auto& row : rows) {
        out += " " + row.name + "=" + (row.value ? show(*row.value) : "none") + (row.conflict ? "!" : "");
    }
    return out;
}
// Keep this below the other overloads. A double brings no namespace for lookup at instantiation,
// so only overloads already declared here are found for it.
template <class T> std::string show(const std::optional<T>& v) { return v ? show(*v) : "none"; }

using Reader = std::string (*)(std::string_view, const fw::Json&, std::string_view);

/// "ok VALUE" or the refusal text.
template <class Kind>
std::string outcome(std::string_view command, const fw::Json& args, std::string_view key) {
    auto reading = read_argument<Kind>(command, args, key);
    // The value is read only from a successful reading; a refusal has just its reason.
    return reading.ok() ? "ok " + show(reading.value()) : reading.reason();
}

// The function pointer fixes the kind, which lets rows of different value types share one array.
struct Case {
    Reader read;
    const char* command;
    const char* key;
    const char* args;
    std::string expected;
};

// Builds the wrapper around a reason, so the rows spell out only the part that differs. A missing
// key is wrapped the same way, which is why its text names the command and the key twice.
std::string refused(const std::string& key, const std::string& command, const std::string& reason) {
    return "invalid args `" + key + "` for command `" + command + "`: " + reason;
}

TEST(ReadArgument, EveryKindAndReason) {
    using namespace kind;
    // U32 goes by how the number is written: 197.0 and 1e2 are refused as floating point although
    // their values are whole. Integers out of range are an invalid value and not an invalid type:
    // 4294967295 passes, 4294967296 and -1 do not. Number takes integers as well as fractions, but
    // neither booleans nor strings.
    const std::string tv = "set_toolbar_visible", cs = "set_cursor_size",
                      more = "open_toolbar_more_window";
    // Records may come as objects or as arrays in field order. An array of the wrong length is
    // refused: four elements for the payload, two for a hotkey. In object form a hotkey without
    // value reads as none, while one without conflict is refused, and so is an offset without y.
    // One bad row refuses the whole list.
    const std::string menu = "open_context_menu", skin = "set_mouse_skin", reset = "hotkey_reset";
    // Keys match by exact case and extra keys are ignored, so "Visible" counts as missing. For a
    // required kind a missing key and a null give different reasons. For an optional kind both
    // read as none, but a value of the wrong type is still refused and not taken as absent. An
    // empty list is a value of its own, "0 rows", and not none.
    const Case cases[] = {
        {outcome<Flag>, "set_toolbar_visible", "visible", R"({"visible":true})", "ok true"},
        {outcome<Flag>, "set_toolbar_visible", "visible", R"({"visible":false,"extra":1})", "ok false"},
        {outcome<Flag>, "set_toolbar_visible", "visible", R"({})",
         refused("visible", tv, "command set_toolbar_visible missing required key visible")},
        {outcome<Flag>, "set_toolbar_visible", "visible", R"({"Visible":true})",
         refused("visible", tv, "command set_toolbar_visible missing required key visible")},
        {outcome<Flag>, "set_toolbar_visible", "visible", R"({"visible":"true"})",
         refused("visible", tv, R"(invalid type: string "true", expected a boolean)")},
        {outcome<Flag>, "set_toolbar_visible", "visible", R"({"visible":null})",
         refused("visible", tv, "invalid type: null, expected a boolean")},
        {outcome<Flag>, "set_toolbar_visible", "visible", R"({"visible":1})",
         refused("visible", tv, "invalid type: integer `1`, expected a boolean")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":197})", "ok 197"},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":0})", "ok 0"},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":4294967295})", "ok 4294967295"},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":197.5})",
         refused("size", cs, "invalid type: floating point `197.5`, expected u32")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":197.0})",
         refused("size", cs, "invalid type: floating point `197.0`, expected u32")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":1e2})",
         refused("size", cs, "invalid type: floating point `100.0`, expected u32")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":-1})",
         refused("size", cs, "invalid value: integer `-1`, expected u32")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":4294967296})",
         refused("size", cs, "invalid value: integer `4294967296`, expected u32")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":-9223372036854775808})",
         refused("size", cs, "invalid value: integer `-9223372036854775808`, expected u32")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":"197"})",
         refused("size", cs, R"(invalid type: string "197", expected u32)")},
        {outcome<U32>, "set_cursor_size", "size", R"({"size":null})",
         refused("size", cs, "invalid type: null, expected u32")},
        {outcome<Number>, "open_toolbar_more_window", "width", R"({"width":200})", "ok 200.0"},
        {outcome<Number>, "open_toolbar_more_window", "x", R"({"x":-12.75})", "ok -12.75"},
        {outcome<Number>, "open_toolbar_more_window", "x", R"({"x":18446744073709551615})",
         "ok 18446744073709552000.0"},
        {outcome<Number>, "open_toolbar_more_window", "width", R"({"width":true})",
         refused("width", more, "invalid type: boolean `true`, expected f64")},
        {outcome<Number>, "open_toolbar_more_window", "width", R"({"width":"200"})",
         refused("width", more, R"(invalid type: string "200", expected f64)")},
        {outcome<Number>, "open_toolbar_more_window", "width", R"({"width":[200]})",
         refused("width", more, "invalid type: sequence, expected f64")},
        {outcome<Text>, "open_toolbar_more_window", "tools", R"({"tools":"pen,arrow"})",
         R"(ok "pen,arrow")"},
        {outcome<Text>, "open_toolbar_more_window", "tools", R"({"tools":5})",
         refused("tools", more, "invalid type: integer `5`, expected a string")},
        {outcome<TextInPlace>, "hotkey_get", "name", R"({"name":"hotkey_screenshot"})",
         R"(ok "hotkey_screenshot")"},
        {outcome<TextInPlace>, "hotkey_get", "name", R"({"name":{}})",
         refused("name", "hotkey_get", "invalid type: map, expected a borrowed string")},
        {outcome<TextInPlace>, "hotkey_get", "name", R"({"name":null})",
         refused("name", "hotkey_get", "invalid type: null, expected a borrowed string")},
        {outcome<Payload>, "open_context_menu", "payload",
         R"({"payload":[100,200,[["settings","打开设置"]]]})",
         R"(ok 100.0,200.0,[{"id":"settings","label":"打开设置"}])"},
        {outcome<Payload>, "open_context_menu", "payload", R"({"payload":[1,2,[],4]})",
         refused("payload", menu, "invalid length 4, expected fewer elements in array")},
        {outcome<Payload>, "open_context_menu", "payload", R"({"payload":null})",
         refused("payload", menu, "invalid type: null, expected struct ContextMenuPayload")},
        {outcome<Payload>, "open_context_menu", "payload", R"({})",
         refused("payload", menu, "command open_context_menu missing required key payload")},
        {outcome<Optional<Offset>>, "set_mouse_skin", "offset", R"({})", "ok none"},
        {outcome<Optional<Offset>>, "set_mouse_skin", "offset", R"({"offset":null})", "ok none"},
        {outcome<Optional<Offset>>, "set_mouse_skin", "offset", R"({"offset":[200,104]})",
         "ok 200.0,104.0"},
        {outcome<Optional<Offset>>, "set_mouse_skin", "offset", R"({"offset":{"x":200}})",
         refused("offset", skin, "missing field `y`")},
        {outcome<Optional<Text>>, "set_mouse_skin", "position", R"({"position":null})", "ok none"},
        {outcome<Optional<Text>>, "set_mouse_skin", "position", R"({"position":"center"})",
         R"(ok "center")"},
        {outcome<Optional<Text>>, "set_mouse_skin", "position", R"({"position":false})",
         refused("position", skin, "invalid type: boolean `false`, expected a string")},
        {outcome<Optional<Number>>, "set_mouse_skin", "size", R"({})", "ok none"},
        {outcome<Optional<Number>>, "set_mouse_skin", "size", R"({"size":5})", "ok 5.0"},
        {outcome<Optional<Text>>, "open_settings_window", "path", R"({})", "ok none"},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys", R"({})", "ok none"},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys", R"({"hotkeys":null})", "ok none"},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys", R"({"hotkeys":[]})", "ok 0 rows"},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys",
         R"({"hotkeys":[{"name":"a","value":"Ctrl+1","conflict":false},["b",null,true],{"conflict":false,"name":"c"}]})",
         R"(ok 3 rows a="Ctrl+1" b=none! c=none)"},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys",
         R"({"hotkeys":[{"name":"a","conflict":false},["b",null]]})",
         refused("hotkeys", reset, "invalid length 2, expected struct Hotkey with 3 elements")},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys", R"({"hotkeys":[{"name":"a"}]})",
         refused("hotkeys", reset, "missing field `conflict`")},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys", R"({"hotkeys":[7]})",
         refused("hotkeys", reset, "invalid type: integer `7`, expected struct Hotkey")},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys", R"({"hotkeys":5})",
         refused("hotkeys", reset, "invalid type: integer `5`, expected a sequence")},
        {outcome<Optional<Hotkeys>>, "hotkey_reset", "hotkeys", R"({"hotkeys":{"name":"a"}})",
         refused("hotkeys", reset, "invalid type: map, expected a sequence")},
    };
    for (const auto& c : cases) {
        // The parsed arguments are a temporary that lives to the end of this statement, so a
        // reader has to return text of its own and not a view into them.
        EXPECT_EQ(c.read(c.command, fw::Json::parse(c.args), c.key), c.expected)
            << c.command << " " << c.args;
    }
}

TEST(ReadArgument, IntegerReachesNumberAsNearestDouble) {
    const auto args = fw::Json::parse(R"({"x":18446744073709551615,"w":200})");
    // 18446744073709551615 is 2^64 - 1, which a double cannot hold; the nearest one is 2^64,
    // ending in 616. The comparison is exact, so a neighbouring double would fail.
    EXPECT_EQ(read_argument<kind::Number>("c", args, "x").value(), 18446744073709551616.0);
    EXPECT_EQ(read_argument<kind::Number>("c", args, "w").value(), 200.0);
}

TEST(ReadArgument, TextInPlaceViewsTheArguments) {
    // The arguments need a name here, because the view read from them is used after the reading
    // itself is gone.
    const auto args = fw::Json::parse(R"({"name":"hotkey_tool_darw"})");
    const std::string_view name = read_argument<kind::TextInPlace>("hotkey_get", args, "name").value();
    // Equal addresses prove that the text was not copied. Whoever reads this kind has to keep the
    // arguments alive and unchanged while using the view.
    EXPECT_EQ(name.data(), args["name"].get_ref<const std::string&>().data());
}

TEST(RefusalTexts, NotFoundNamesTheCommandAsReceived) {
    EXPECT_EQ(command_not_found("Set_toolbar_visible"), "command Set_toolbar_visible not found");
    // The name is neither trimmed nor changed in case: its trailing space stays, hence the two
    // spaces before "not".
    EXPECT_EQ(command_not_found("cursor_toggle "), "command cursor_toggle  not found");
}

}  // namespace
}  // namespace tavrel_desktop::command
