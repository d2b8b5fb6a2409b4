// How found values are shown in reading errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "records/json_reading.h"

namespace tavrel_desktop::records {
namespace {

// Pins the wording that reading errors use for a value they found. float_text writes a double,
// describe_value names a JSON value's kind and quotes its content, and the message functions join
// such a description with what was expected. The tests are tables of inputs and exact texts, so a
// change in wording or number format fails here first.
struct FloatCase {
    double value;
    std::string text;
};

// The text has the fewest digits that read back as the same double, then zeros up to the point.
// 2^64 needs 17 digits, so it is written 18446744073709552000.0 and not with its exact last
// digits.
TEST(FloatText, ShortestRoundTripWithFractionAndNoExponent) {
    const FloatCase cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {197.5, "197.5"},
        {-20.5, "-20.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {1e-7, "0.0000001"},
        {123456.789, "123456.789"},
        {1e21, "1000000000000000000000.0"},
        {18446744073709551616.0, "18446744073709552000.0"},
        {4294967296.0, "4294967296.0"},
        {1.5e300, "15" + std::string(299, '0') + ".0"},
        {5e-324, "0." + std::string(323, '0') + "5"},
        {std::numeric_limits<double>::max(), "17976931348623157" + std::string(292, '0') + ".0"},
        {std::nan(""), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    // The comparison is on text, so NaN can be checked and -0.0 is told apart from 0.0.
    for (const auto& c : cases) EXPECT_EQ(float_text(c.value), c.text) << c.text;
}

TEST(DescribeValue, EveryKindOfJsonValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"null", "null"},
        {"true", "boolean `true`"},
        {"false", "boolean `false`"},
        {"5", "integer `5`"},
        {"-1", "integer `-1`"},
        {"18446744073709551615", "integer `18446744073709551615`"},
        {"-9223372036854775808", "integer `-9223372036854775808`"},
        {"197.5", "floating point `197.5`"},
        {"1e3", "floating point `1000.0`"},
        {"18446744073709551616", "floating point `18446744073709552000.0`"},
        {"-0.0", "floating point `-0.0`"},
        {R"("100")", R"(string "100")"},
        {R"("a\"b\\c")", R"(string "a\"b\\c")"},
        {R"("tab\tnl\ncr\rnul\u0000")", R"(string "tab\tnl\ncr\rnul\0")"},
        {R"("\u0001\u001f\u007f\u0085")", R"(string "\u{1}\u{1f}\u{7f}\u{85}")"},
        {R"("打开设置 / it's")", R"(string "打开设置 / it's")"},
        {"[]", "sequence"},
        {"[1,2]", "sequence"},
        {"{}", "map"},
        {R"({"x":1})", "map"},
    };
    for (const auto& [json, described] : cases) {
        EXPECT_EQ(describe_value(fw::Json::parse(json)), described) << json;
    }
}

TEST(DescribeValue, ValuesBuiltInCode) {
    EXPECT_EQ(describe_value(fw::Json(5)), "integer `5`");
    EXPECT_EQ(describe_value(fw::Json(std::string("\xff"
                                                  "a"))),
              "string \"\xEF\xBF\xBD"
              "a\"");
    EXPECT_EQ(describe_value(fw::Json::binary({1, 2})), "byte array");
}

TEST(Messages, Texts) {
    EXPECT_EQ(invalid_type(fw::Json(true), "f64"), "invalid type: boolean `true`, expected f64");
    EXPECT_EQ(invalid_value(fw::Json(-1), "u32"), "invalid value: integer `-1`, expected u32");
    EXPECT_EQ(invalid_length(4, "fewer elements in array"),
              "invalid length 4, expected fewer elements in array");
    EXPECT_EQ(missing_field("x"), "missing field `x`");
    EXPECT_EQ(duplicate_field("label"), "duplicate field `label`");
}

}  // namespace
}  // namespace tavrel_desktop::records
