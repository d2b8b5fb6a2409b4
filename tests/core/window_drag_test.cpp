// Where a dragged window goes: with the pointer, and wholly on the monitor under it.
#include <gtest/gtest.h>

#include "fw/window_drag.h"

namespace {

using namespace fw;

// Runs a table of drags through dragged_to, which adds the travel to the starting position and
// then limits each axis so that the window lies within the given monitor. The row chooses the
// monitor, standing for the one under the pointer; the function is not asked to find it.
struct Case {
    const char* name;
    PhysicalPosition from, travel;
    PhysicalSize size;
    Monitor monitor;
    PhysicalPosition expected;
};

const Monitor left{"A", {1920, 1080}, {0, 0}, 1.0};
const Monitor right{"B", {1920, 1080}, {1920, 0}, 1.0};
// It spans x from -2560 to 0 and y from -360 to 1080. A 160-pixel window at y 1050 is therefore
// pulled up to 1080 - 160 = 920, with the scale of 2.0 playing no part.
const Monitor above_left{"C", {2560, 1440}, {-2560, -360}, 2.0};
constexpr PhysicalSize ball{80, 80};
constexpr PhysicalSize strip{618, 110};

TEST(DraggedTo, FollowsThePointerAndStaysWhollyOnTheMonitorUnderIt) {
    // Past the right edge, 1620 + 299 = 1919 is cut to 1920 - 80 = 1840. A window larger than the
    // monitor lands on its upper left corner. In the last row the sum exceeds 32 bits, so it has
    // to be formed in a wider type before it is limited to 3840 - 80 = 3760.
    const Case cases[] = {
        {"inside: with the pointer", {1620, 780}, {-300, 100}, ball, left, {1320, 880}},
        {"past the right edge", {1620, 780}, {299, 0}, ball, left, {1840, 780}},
        {"past the bottom edge", {1620, 780}, {0, 299}, ball, left, {1620, 1000}},
        {"past the upper left corner", {100, 100}, {-300, -400}, ball, left, {0, 0}},
        {"over the edge between two monitors, dropped on the left one",
         {1800, 500},
         {75, 0},
         ball,
         left,
         {1840, 500}},
        {"over the edge between two monitors, dropped on the right one",
         {1800, 500},
         {85, 0},
         ball,
         right,
         {1920, 500}},
        {"the expanded toolbar dropped past the left edge", {400, 300}, {-500, 0}, strip, left, {0, 300}},
        {"the expanded toolbar dropped across onto the right monitor",
         {1500, 300},
         {300, 0},
         strip,
         right,
         {1920, 300}},
        {"a monitor left of and above the first",
         {-100, 1050},
         {0, 0},
         {160, 160},
         above_left,
         {-160, 920}},
        {"larger than the monitor", {10, 10}, {0, 0}, {2000, 1200}, left, {0, 0}},
        {"no overflow far off", {INT32_MAX - 10, INT32_MIN + 10}, {100, -100}, ball, right, {3760, 0}},
    };
    for (const Case& c : cases) {
        const PhysicalPosition got = dragged_to(c.from, c.travel, c.size, c.monitor);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
    }
}

}  // namespace
