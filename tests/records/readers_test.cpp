// Reading the records pages send, in their object and array forms.
#include <gtest/gtest.h>

#include <functional>

#include "records/context_menu.h"
#include "records/mouse_records.h"

namespace tavrel_desktop::records {
namespace {

/// What a reader made of a JSON text: the record as JSON-ish text, or "error: reason".
template <class R>
std::string outcome(const Reading<R>& reading, const std::function<std::string(const R&)>& show) {
    // Only one of value() and reason() is read, depending on ok(). The prefix lets a single
    // expected text stand for either result.
    return reading.ok() ? show(reading.value()) : "error: " + reading.reason();
}

// Items are written by the module's own writer, so an item sent as an array appears here in its
// object form.
std::string show_payload(const ContextMenuPayload& p) {
    std::vector<ContextMenuItem> items = p.items;
    return float_text(p.x) + "," + float_text(p.y) + "," + serialize_context_menu_items(items);
}

std::string show_offset(const MouseSkinOffset& o) { return float_text(o.x) + "," + float_text(o.y); }

struct Case {
    const char* json;
    std::string expected;
};

TEST(ContextMenuPayloadReader, ObjectAndArrayForms) {
    const Case cases[] = {
        {R"({"x":100,"y":-20.5,"items":[]})", "100.0,-20.5,[]"},
        {R"([100,200,[["settings","打开设置"]]])",
         R"(100.0,200.0,[{"id":"settings","label":"打开设置"}])"},
        {R"({"items":[{"label":"b","id":"a"},["c","d"]],"y":2,"x":1})",
         R"(1.0,2.0,[{"id":"a","label":"b"},{"id":"c","label":"d"}])"},
        {R"({"x":1,"y":2,"items":[],"extra":{"x":"ignored"},"X":true})", "1.0,2.0,[]"},
        {R"({"x":18446744073709551615,"y":-9223372036854775808,"items":[]})",
         "18446744073709552000.0,-9223372036854776000.0,[]"},
        {R"({"x":1e2,"y":0.5e-1,"items":[]})", "100.0,0.05,[]"},
        {R"({})", "error: missing field `x`"},
        {R"({"y":1})", "error: missing field `x`"},
        {R"({"x":1})", "error: missing field `y`"},
        {R"({"x":1,"y":2})", "error: missing field `items`"},
        {R"({"x":true,"y":2,"items":[]})", "error: invalid type: boolean `true`, expected f64"},
        {R"({"x":"100","y":2,"items":[]})", R"(error: invalid type: string "100", expected f64)"},
        {R"({"x":null})", "error: invalid type: null, expected f64"},
        {R"({"y":"a","x":true})", R"(error: invalid type: string "a", expected f64)"},
        {"null", "error: invalid type: null, expected struct ContextMenuPayload"},
        {"7", "error: invalid type: integer `7`, expected struct ContextMenuPayload"},
        {R"("p")", R"(error: invalid type: string "p", expected struct ContextMenuPayload)"},
        {R"({"x":1,"y":2,"items":{}})", "error: invalid type: map, expected a sequence"},
        {R"({"x":1,"y":2,"items":[{"id":5,"label":"a"}]})",
         "error: invalid type: integer `5`, expected a string"},
        {R"({"x":1,"y":2,"items":[["a"]]})",
         "error: invalid length 1, expected struct ContextMenuItem with 2 elements"},
        {R"({"x":1,"y":2,"items":[["a","b","c"]]})",
         "error: invalid length 3, expected fewer elements in array"},
        {R"({"x":1,"y":2,"items":[[]]})",
         "error: invalid length 0, expected struct ContextMenuItem with 2 elements"},
        {R"({"x":1,"y":2,"items":[{"id":"a"}]})", "error: missing field `label`"},
        {R"({"x":1,"y":2,"items":[{}]})", "error: missing field `id`"},
        {R"({"x":1,"y":2,"items":[null]})", "error: invalid type: null, expected struct ContextMenuItem"},
        {R"([1,2,[],4])", "error: invalid length 4, expected fewer elements in array"},
        {R"([1,2,{},4])", "error: invalid type: map, expected a sequence"},
        {R"([1,2])", "error: invalid length 2, expected struct ContextMenuPayload with 3 elements"},
        {R"([])", "error: invalid length 0, expected struct ContextMenuPayload with 3 elements"},
        {R"([true])", "error: invalid type: boolean `true`, expected f64"},
    };
    for (const auto& c : cases) {
        auto reading = deserialize_context_menu_payload(fw::Json::parse(c.json));
        EXPECT_EQ(outcome<ContextMenuPayload>(reading, show_payload), c.expected) << c.json;
    }
}

TEST(ContextMenuPayloadReader, RepeatedFieldIsRefusedBeforeItsValue) {
    // A page's JSON text cannot repeat a key (the parse keeps one); built values can.
    fw::Json value = fw::Json::object();
    value["x"] = 1;
    // push_back on an object adds a key and value pair, here a y that is valid and not repeated.
    value.push_back(fw::Json::object_t::value_type("y", 2));
    // Working on the underlying container goes round the key lookup that operator[] makes, which
    // would overwrite the first x.
    auto& object = value.get_ref<fw::Json::object_t&>();
    object.emplace_back("x", "not even a number");  // ordered_map keeps both entries
    // The second x holds a string. Had its value been read before its name was checked, the reason
    // would be an invalid type.
    EXPECT_EQ(deserialize_context_menu_payload(value).reason(), "duplicate field `x`");
}

TEST(ContextMenuPayloadReader, LargestIntegerBecomesNearestDouble) {
    auto reading = deserialize_context_menu_payload(
        fw::Json::parse(R"({"x":18446744073709551615,"y":-1,"items":[]})"));
    // An assert, because value() may be read only from a successful reading.
    ASSERT_TRUE(reading.ok());
    // The input is 2^64 - 1, which needs 64 significant bits. A double has 53, so it rounds up to
    // 2^64.
    EXPECT_EQ(reading.value().x, 18446744073709551616.0);
    EXPECT_EQ(reading.value().y, -1.0);
}

TEST(JsonParse, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    const fw::Json value = fw::Json::parse(R"({"x":1,"y":2,"x":3})");
    // The last value wins but the key stays where it first appeared, so x is still written before
    // y. The reader's duplicate check therefore never fires for parsed text.
    EXPECT_EQ(value.dump(), R"({"x":3,"y":2})");
}

// The same rules as for the payload, with two fields: either form, any order, unknown names
// skipped, and whole numbers accepted as floating point.
TEST(MouseSkinOffsetReader, Forms) {
    const Case cases[] = {
        {R"({"x":200,"y":104})", "200.0,104.0"},
        {R"([200,104])", "200.0,104.0"},
        {R"({"y":104.25,"x":-3,"size":"ignored"})", "-3.0,104.25"},
        {R"({"x":200})", "error: missing field `y`"},
        {R"({"y":104})", "error: missing field `x`"},
        {R"([200])", "error: invalid length 1, expected struct MouseSkinOffset with 2 elements"},
        {R"([1,2,3])", "error: invalid length 3, expected fewer elements in array"},
        {"false", "error: invalid type: boolean `false`, expected struct MouseSkinOffset"},
        {R"({"x":[],"y":1})", "error: invalid type: sequence, expected f64"},
    };
    for (const auto& c : cases) {
        auto reading = deserialize_mouse_skin_offset(fw::Json::parse(c.json));
        EXPECT_EQ(outcome<MouseSkinOffset>(reading, show_offset), c.expected) << c.json;
    }
}

TEST(ContextMenuItemsWriter, CompactJsonWithPageEscapes) {
    const std::vector<ContextMenuItem> items{
        {"a", "say \"hi\""},
        {"b\\", "line\nbreak\x1f"},
        {"settings", "打开设置"},
        {"c", "\b\t\f\r/\x01\x7f"},
    };
    // The last piece is an ordinary literal, not a raw one, so that \x7f stands for the byte
    // itself.
    EXPECT_EQ(serialize_context_menu_items(items),
              R"([{"id":"a","label":"say \"hi\""},{"id":"b\\","label":"line\nbreak\u001f"},)"
              R"({"id":"settings","label":"打开设置"},{"id":"c","label":"\b\t\f\r/\u0001)"
              "\x7f\"}]");
    // No items still gives a valid empty array.
    EXPECT_EQ(serialize_context_menu_items({}), "[]");
}

TEST(MousePositionWriter, KeysInDeclaredOrder) {
    // Key order is part of the expected text: sorted keys would put visible first. The coordinates
    // are integers and get no ".0", and x may be negative.
    EXPECT_EQ(serialize_mouse_position({-1920, 0, true}).dump(), R"({"x":-1920,"y":0,"visible":true})");
}

}  // namespace
}  // namespace tavrel_desktop::records
