// The monitor under the pointer: physical pointer position against physical monitor
// rectangles, in list order, with the first monitor as the fallback.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fw/failure.h"
#include "monitor/monitor.h"
#include "sim_harness.h"
#include "window/window.h"

namespace tavrel_desktop::monitor {
namespace {

fw::Monitor screen(const char* name, int32_t x, int32_t y, uint32_t w, uint32_t h, double scale = 1.0) {
    return fw::Monitor{name, {w, h}, {x, y}, scale};
}

// These records must stay above `choices`, which copies them during initialisation in source
// order.
const fw::Monitor single = screen("A", 0, 0, 1920, 1080);
const fw::Monitor left_a = screen("A", 0, 0, 1920, 1080);
const fw::Monitor right_b = screen("B", 1920, 0, 1920, 1080);
const fw::Monitor big_a = screen("A", 0, 0, 2560, 1440, 1.5);
const fw::Monitor plain_b = screen("B", 2560, 0, 1920, 1080, 1.0);
// Covers x from −1920 to −1, directly left of a monitor at the origin.
const fw::Monitor west = screen("W", -1920, 0, 1920, 1080, 1.25);
// Covers y from −1080 to −1, directly above a monitor at the origin.
const fw::Monitor north = screen("N", 0, -1080, 1920, 1080, 2.0);

// One row: a list whose order matters, a pointer, and the name of the monitor that must be chosen.
struct Choice {
    std::string name;
    std::vector<fw::Monitor> monitors;
    fw::Point pointer;
    std::string expected;
};

// Left and top edges belong to a monitor, right and bottom edges do not: x = 1919 is A, x = 1920
// is B, and x = 3840 is outside both. A point outside all rectangles gives the first of the list,
// not the nearest: with B listed first, (−1, 500) gives B although A is beside it. At (3000, 1200)
// the pointer is under B, which ends at 1080, and right of A, so A wins as the first.
const std::vector<Choice> choices = {
    {"one monitor, pointer inside", {single}, {100, 100}, "A"},
    {"one monitor, pointer far outside", {single}, {5000, -5000}, "A"},
    {"side by side, last column of A", {left_a, right_b}, {1919, 500}, "A"},
    {"side by side, first column of B", {left_a, right_b}, {1920, 500}, "B"},
    {"side by side, bottom-right pixel of B", {left_a, right_b}, {3839, 1079}, "B"},
    {"side by side, right of every monitor", {left_a, right_b}, {3840, 500}, "A"},
    {"side by side, below every monitor", {left_a, right_b}, {2000, 1080}, "A"},
    {"side by side, left of every monitor", {right_b, left_a}, {-1, 500}, "B"},
    {"side by side, above every monitor", {right_b, left_a}, {100, -1}, "B"},
    {"a later monitor that holds the point", {right_b, left_a}, {0, 0}, "A"},
    {"mixed factors, pointer on B", {big_a, plain_b}, {3000, 100}, "B"},
    {"mixed factors, last column of A", {big_a, plain_b}, {2559, 1439}, "A"},
    {"mixed factors, below B but beside A's bottom", {big_a, plain_b}, {3000, 1200}, "A"},
    {"negative x, inside the western monitor", {left_a, west}, {-1, 500}, "W"},
    {"negative x, western monitor's left edge", {left_a, west}, {-1920, 0}, "W"},
    {"negative x, left of the western monitor", {left_a, west}, {-1921, 0}, "A"},
    {"negative y, inside the northern monitor", {left_a, north}, {100, -1}, "N"},
    {"negative y, top edge of the northern monitor", {left_a, north}, {0, -1080}, "N"},
    {"three monitors, the last one", {left_a, west, north}, {1919, -1}, "N"},
};

TEST(MonitorHolding, ChoosesByPhysicalRectangleInListOrder) {
    for (const auto& c : choices) {
        const auto chosen = monitor_holding(c.monitors, c.pointer);
        // The name is optional; a monitor without one would read as empty and fail against each
        // expected name.
        EXPECT_EQ(chosen.name.value_or(""), c.expected) << c.name;
    }
}

// Compares the whole record, so a factor, size or position altered on the way would fail here.
TEST(MonitorHolding, ReturnsTheMonitorRecordUnchanged) {
    EXPECT_EQ(monitor_holding({big_a, plain_b}, {3000, 100}), plain_b);
}

TEST(MonitorHolding, RefusesAnEmptyList) { EXPECT_THROW(monitor_holding({}, {0, 0}), fw::Failure); }

TEST(MonitorHolding, RefusesAnInvalidFactorOfATestedMonitor) {
    // The smallest denormal is positive and finite, so checking the factor for those two
    // properties alone would let it through.
    const double invalid[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min()};
    for (double factor : invalid) {
        const auto broken = screen("X", 0, 0, 1920, 1080, factor);
        // The broken monitor comes first and is tested before B, which holds the pointer, could be
        // reached.
        EXPECT_THROW(monitor_holding({broken, right_b}, {2000, 0}), fw::Failure) << factor;
        // A does not hold x = 5000, so the search goes on to the broken monitor and throws instead
        // of falling back to A.
        EXPECT_THROW(monitor_holding({left_a, broken}, {5000, 0}), fw::Failure) << factor;
        // A monitor after the hit is never tested, and a single monitor is never tested.
        EXPECT_EQ(monitor_holding({left_a, broken}, {10, 10}).name, "A") << factor;
        EXPECT_EQ(monitor_holding({broken}, {10, 10}).name, "X") << factor;
    }
}

// Three ways to fail: no canvas yet, a handle to a canvas that has closed, and a lookup after the
// close.
TEST(MonitorAtCursor, FailsWithoutACanvasOrWhenItsQueryFails) {
    tavrel_test::SimHarness sim;
    const auto app = sim.build();
    EXPECT_THROW(monitor_at_cursor(app), fw::Failure);
    window::create_canvas_window(app);
    const auto canvas = app.get_window("canvas");
    ASSERT_TRUE(canvas);
    // The handle stays in the test while its window goes away, which makes the monitor query
    // behind it fail.
    canvas->close();
    sim.settle();
    EXPECT_THROW(monitor_at_cursor(*canvas), fw::Failure);
    EXPECT_THROW(monitor_at_cursor(app), fw::Failure);
}

// Adds to a `Choice` row whether reading the pointer fails; the pointer is still set then, to show
// that its value is not used.
struct CursorCase {
    std::string name;
    bool pointer_fails;
    fw::Point pointer;
    std::vector<fw::Monitor> monitors;
    std::string expected;
};

TEST(MonitorAtCursor, ReadsThePointerAndTheCanvasMonitors) {
    const std::vector<CursorCase> cases = {
        {"pointer on B", false, {1920, 10}, {left_a, right_b}, "B"},
        {"mixed factors, pointer on B", false, {3000, 100}, {big_a, plain_b}, "B"},
        {"pointer unreadable: the monitor holding (0, 0)", true, {3000, 100}, {right_b, left_a}, "A"},
        {"pointer unreadable, no monitor holds (0, 0): the first",
         true,
         {0, 0},
         {right_b, screen("C", 3840, 0, 1920, 1080)},
         "B"},
    };
    for (const auto& c : cases) {
        tavrel_test::SimHarness sim;
        sim.monitors(c.monitors);
        const auto app = sim.build();
        window::create_canvas_window(app);
        sim.pointer(c.pointer.x, c.pointer.y);
        sim.desktop().set_pointer_fails(c.pointer_fails);
        EXPECT_EQ(monitor_at_cursor(app).name.value_or(""), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tavrel_desktop::monitor
