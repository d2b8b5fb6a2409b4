// Where the simulated desktop puts a window built with logical settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "fw_sim/sim_geometry.h"

namespace {

using fw::Monitor;
using fw::WindowBuilder;
using fw::sim::place_window;

// Checks how logical positions and sizes become physical pixels on monitors with different scale
// factors. A table of cases runs through place_window against this one layout, and two plain tests
// cover centring, the minimum size and out-of-range numbers. The monitor rectangles are physical:
// A covers x from 0 to 1919, B from 1920 to 4479 and C from -1280 to -1, and their order in the
// list decides which factor wins.
const std::vector<Monitor> mixed = {
    {"A", {1920, 1080}, {0, 0}, 1.0},
    {"B", {2560, 1440}, {1920, 0}, 1.5},
    {"C", {1280, 1024}, {-1280, -200}, 1.25},
};

// Filled by position in the table below, so the order of the fields must stay. Inputs are logical,
// the want_ values physical.
struct Case {
    const char* name;
    std::optional<fw::LogicalPosition> position;
    fw::LogicalSize size;
    fw::PhysicalPosition want_position;
    fw::PhysicalSize want_size;
    double want_scale;
};

class Placement : public ::testing::TestWithParam<Case> {};

TEST_P(Placement, PhysicalPixelsFollowTheMonitorThePositionLandsOn) {
    const Case& c = GetParam();
    WindowBuilder builder;
    builder.position = c.position;
    builder.inner_size = c.size;
    auto placed = place_window(builder, mixed);
    EXPECT_EQ(placed.position, c.want_position) << c.name;
    EXPECT_EQ(placed.size, c.want_size) << c.name;
    EXPECT_DOUBLE_EQ(placed.scale_factor, c.want_scale) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    MixedFactors, Placement,
    ::testing::Values(
        Case{"origin on A", fw::LogicalPosition{0, 0}, {100, 50}, {0, 0}, {100, 50}, 1.0},
        // 1300 × 1.5 = 1950 is on B, while 1300 × 1.0 would still be on A.
        Case{"A's own factor wins first",
             fw::LogicalPosition{1300, 10},
             {100, 100},
             {1300, 10},
             {100, 100},
             1.0},
        Case{"only B holds it", fw::LogicalPosition{2000, 100}, {200, 100}, {3000, 150}, {300, 150}, 1.5},
        Case{
            "negative on C", fw::LogicalPosition{-1000, -100}, {80, 80}, {-1250, -125}, {100, 100}, 1.25},
        Case{"fractions round to the nearest pixel",
             fw::LogicalPosition{-1000.2, -100.2},
             {80.2, 80.2},
             {-1250, -125},
             {100, 100},
             1.25},
        Case{"nowhere: the first monitor's factor",
             fw::LogicalPosition{-5000, 5000},
             {10, 10},
             {-5000, 5000},
             {10, 10},
             1.0},
        Case{"no position: the first monitor's corner",
             std::nullopt,
             {800, 600},
             {64, 64},
             {800, 600},
             1.0}));

TEST(Placement, CentreAndMinimumSize) {
    WindowBuilder builder;
    builder.inner_size = fw::LogicalSize{60, 60};
    builder.min_inner_size = fw::LogicalSize{100, 100};
    builder.center = true;
    std::vector<Monitor> one = {{"B", {2560, 1440}, {-2560, 0}, 1.5}};
    auto placed = place_window(builder, one);
    // The minimum lifts 60 to 100 before scaling: 100 × 1.5 = 150. Centring then adds (2560 - 150)
    // / 2 = 1205 to the left edge, and (1440 - 150) / 2 = 645 to the top.
    EXPECT_EQ(placed.size, (fw::PhysicalSize{150, 150}));
    EXPECT_EQ(placed.position, (fw::PhysicalPosition{-2560 + 1205, 645}));
}

TEST(Placement, SaturatesHugeValues) {
    // Converting an out-of-range or NaN double straight to an integer is undefined in C++, so the
    // limits and the 0 have to be chosen before the cast.
    EXPECT_EQ(fw::sim::to_pixels(1e12), INT32_MAX);
    EXPECT_EQ(fw::sim::to_pixels(-1e12), INT32_MIN);
    EXPECT_EQ(fw::sim::to_pixels(std::nan("")), 0);
    EXPECT_EQ(fw::sim::to_size_pixels(-3), 0u);
}

}  // namespace
