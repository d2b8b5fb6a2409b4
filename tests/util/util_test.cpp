#include <gtest/gtest.h>

#include <limits>

#include "util/js_string.h"
#include "util/saturate.h"

namespace tavrel_desktop::util {
namespace {

TEST(Saturate, CutsRoundsAndSaturates) {
    constexpr auto max = std::numeric_limits<int32_t>::max();
    constexpr auto min = std::numeric_limits<int32_t>::min();
    struct Case {
        double in;
        int32_t trunc, round;
    };
    const Case cases[] = {
        {-0.67, 0, -1},
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {1706.67, 1706, 1707},
        {1e300, max, max},
        {-1e300, min, min},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), max, max},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trunc_to_i32(c.in), c.trunc) << c.in;
        EXPECT_EQ(round_to_i32(c.in), c.round) << c.in;
    }
}

TEST(JsString, EscapesEverythingThatCouldEndTheLiteral) {
    EXPECT_EQ(js_string_body("hotkey_tool_darw"), "hotkey_tool_darw");
    EXPECT_EQ(js_string_body(R"(C:\Users\a\screenshot.png)"), R"(C:\\Users\\a\\screenshot.png)");
    EXPECT_EQ(js_string_body("a'b\"c"), R"(a\'b\"c)");
    EXPECT_EQ(js_string_body("x\ny\x01"), "x\\ny\\u0001");
    EXPECT_EQ(js_string_body("\xE2\x80\xA8\xE2\x80\xA9"), "\\u2028\\u2029");
    EXPECT_EQ(js_string_body("快捷键"), "快捷键");
}

}  // namespace
}  // namespace tavrel_desktop::util
