// What is left of the parts still to be repainted once the window manager has repainted a
// rectangle.
#include <gtest/gtest.h>

#include <numeric>

#include "x11_painted_without.h"

namespace fw::gtk {
namespace {

unsigned long area_of(const std::vector<Area>& parts) {
    return std::accumulate(parts.begin(), parts.end(), 0UL, [](unsigned long sum, const Area& a) {
        return sum + static_cast<unsigned long>(a.width) * a.height;
    });
}

TEST(Uncovered, LeavesWhatTheRectangleDoesNotReach) {
    const Area part{100, 100, 100, 50};
    struct Case {
        Area by;
        std::size_t pieces;
        unsigned long area;
    } cases[] = {
        {{300, 300, 10, 10}, 1, 5000},       // elsewhere
        {{50, 50, 300, 300}, 0, 0},          // all of it
        {{120, 110, 10, 10}, 4, 4900},       // a hole in the middle
        {{150, 0, 100, 400}, 1, 2500},       // its right half
        {{90, 140, 20, 20}, 2, 5000 - 100},  // a corner
    };
    for (const Case& c : cases) {
        const auto left = uncovered({part}, c.by);
        EXPECT_EQ(left.size(), c.pieces) << c.by.x << "," << c.by.y;
        EXPECT_EQ(area_of(left), c.area) << c.by.x << "," << c.by.y;
        for (const Area& piece : left) EXPECT_TRUE(empty(intersection(piece, c.by)));
    }
}

}  // namespace
}  // namespace fw::gtk
