// Keeping a moved window wholly on one monitor.
#include "window/keep_on_monitor.h"

#include <gtest/gtest.h>

namespace tavrel_desktop::window {
namespace {

struct Case {
    fw::Monitor monitor;
    fw::PhysicalPosition at;
    fw::PhysicalSize size;
    fw::PhysicalPosition expected;
};

class InsideMonitor : public ::testing::TestWithParam<Case> {};

TEST_P(InsideMonitor, MovesAsLittleAsItCan) {
    const Case& c = GetParam();
    const fw::PhysicalPosition got = window::inside_monitor(c.monitor, c.at, c.size);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
}

const fw::Monitor primary{"A", {1920, 1080}, {0, 0}, 1.0};
const fw::Monitor left_above{"B", {2560, 1440}, {-2560, -360}, 2.0};

INSTANTIATE_TEST_SUITE_P(
    Table, InsideMonitor,
    ::testing::Values(Case{primary, {100, 200}, {80, 80}, {100, 200}},       // inside: kept
                      Case{primary, {1900, 1050}, {80, 80}, {1840, 1000}},   // past the lower right
                      Case{primary, {-60, -30}, {80, 80}, {0, 0}},           // past the upper left
                      Case{primary, {1500, 500}, {618, 110}, {1302, 500}},   // the expanded toolbar
                      Case{primary, {10, 10}, {2000, 1200}, {0, 0}},         // larger than the monitor
                      Case{left_above, {-2600, -400}, {160, 160}, {-2560, -360}},
                      Case{left_above, {-100, 1050}, {160, 160}, {-160, 920}}));

}  // namespace
}  // namespace tavrel_desktop::window
