// Screen contents: what a capture of a monitor shows of our windows.
#include <gtest/gtest.h>

#include "fw/failure.h"
#include "fw_sim/sim_desktop.h"

namespace {

using fw::sim::SimDesktop;
using fw::sim::SimWindow;

// Puts made-up windows on a simulated desktop of two monitors, captures one monitor and compares
// single pixels with the colour that belongs to a window's label or to the background. The helper
// here turns a desktop rectangle, right and bottom exclusive, into a visible window, and the
// drawing tests add such windows before they capture. Image coordinates count from the captured
// monitor's corner, while windows and background_at use desktop coordinates, so the two agree only
// for the monitor at the origin.
SimWindow window(uint64_t id, const std::string& label, fw::Rect r, bool on_top = false) {
    SimWindow w;
    w.id = id;
    w.label = label;
    w.builder.focused = false;
    w.position = {r.left, r.top};
    w.size = {static_cast<uint32_t>(r.right - r.left), static_cast<uint32_t>(r.bottom - r.top)};
    w.visible = true;
    w.always_on_top = on_top;
    return w;
}

class Capture : public ::testing::Test {
protected:
    Capture() {
        desktop.set_monitors(
            {{"LEFT", {1920, 1080}, {-1920, 0}, 1.0}, {"MAIN", {800, 600}, {0, 0}, 1.25}});
    }
    fw::Monitor main() { return desktop.monitors()[1]; }
    fw::sim::Rgb at(const fw::Image& image, uint32_t x, uint32_t y) {
        return SimDesktop::pixel(image, x, y);
    }
    SimDesktop desktop;
};

TEST_F(Capture, DrawsVisibleWindowsOverTheBackgroundAtPhysicalSize) {
    desktop.add_window(window(1, "canvas", {0, 0, 800, 600}));
    desktop.add_window(window(2, "toolbar", {700, 500, 780, 580}, true));
    auto image = desktop.capture_monitor(main());
    // The factor 1.25 must not shrink the picture to 640 × 480; the stride is 800 × 4 bytes,
    // without padding.
    ASSERT_EQ(image.width, 800u);
    ASSERT_EQ(image.height, 600u);
    EXPECT_EQ(image.stride, 3200u);
    EXPECT_EQ(at(image, 10, 10), SimDesktop::colour_of("canvas"));
    EXPECT_EQ(at(image, 710, 510), SimDesktop::colour_of("toolbar"));
    // If both labels had one colour, the toolbar check above would pass with no toolbar drawn.
    EXPECT_NE(SimDesktop::colour_of("canvas"), SimDesktop::colour_of("toolbar"));
}

TEST_F(Capture, LeavesContentProtectedAndHiddenWindowsOut) {
    // Visible and on top, so its protection alone can keep it out of the picture.
    auto cursor = window(1, "cursor", {100, 100, 200, 200}, true);
    cursor.content_protected = true;
    desktop.add_window(cursor);
    auto hidden = window(2, "settings", {300, 300, 400, 400});
    hidden.visible = false;
    desktop.add_window(hidden);
    auto image = desktop.capture_monitor(main());
    EXPECT_EQ(at(image, 150, 150), SimDesktop::background_at(150, 150));
    EXPECT_EQ(at(image, 350, 350), SimDesktop::background_at(350, 350));
}

TEST_F(Capture, TopmostWindowsAreDrawnAboveOrdinaryOnes) {
    desktop.add_window(window(1, "toolbar", {0, 0, 100, 100}, true));
    // Added last, the canvas would cover the toolbar if the order of adding decided.
    desktop.add_window(window(2, "canvas", {0, 0, 800, 600}));
    auto image = desktop.capture_monitor(main());
    EXPECT_EQ(at(image, 50, 50), SimDesktop::colour_of("toolbar"));
    EXPECT_EQ(at(image, 150, 150), SimDesktop::colour_of("canvas"));
}

TEST_F(Capture, AMonitorAtANegativePositionShowsOnlyItsPart) {
    desktop.add_window(window(1, "spotlight", {-100, 0, 100, 50}));
    auto left = desktop.capture_monitor(desktop.monitors()[0]);
    EXPECT_EQ(left.width, 1920u);
    // LEFT's image x is desktop x + 1920, so the window's part from -100 to -1 fills columns 1820
    // to 1919, and column 1819 is desktop x -101.
    EXPECT_EQ(at(left, 1919, 10), SimDesktop::colour_of("spotlight"));
    EXPECT_EQ(at(left, 1820, 10), SimDesktop::colour_of("spotlight"));
    EXPECT_EQ(at(left, 1819, 10), SimDesktop::background_at(-101, 10));
    auto right = desktop.capture_monitor(main());
    EXPECT_EQ(at(right, 99, 49), SimDesktop::colour_of("spotlight"));
    EXPECT_EQ(at(right, 100, 49), SimDesktop::background_at(100, 49));
}

TEST_F(Capture, PixelFormatsCarryTheSameColours) {
    desktop.add_window(window(1, "magnifier", {0, 0, 10, 10}));
    desktop.set_capture_format(fw::PixelFormat::Rgba8);
    auto rgba = desktop.capture_monitor(main());
    desktop.set_capture_format(fw::PixelFormat::Bgrx8);
    auto bgrx = desktop.capture_monitor(main());
    EXPECT_EQ(at(rgba, 5, 5), at(bgrx, 5, 5));
    auto c = SimDesktop::colour_of("magnifier");
    // Raw bytes are compared because pixel() hides the byte order: red comes first in RGBA, blue
    // in BGRX.
    EXPECT_EQ(rgba.pixels[0], c.r);
    EXPECT_EQ(bgrx.pixels[0], c.b);
    EXPECT_EQ(rgba.pixels[3], 255);
}

TEST_F(Capture, RefusedOrUnknownMonitorFails) {
    // Tried before captures are made to fail, so the throw can only come from the monitor not
    // being in the layout.
    fw::Monitor gone{"X", {640, 480}, {5000, 0}, 1.0};
    EXPECT_THROW(desktop.capture_monitor(gone), fw::Failure);
    desktop.set_capture_fails(true);
    EXPECT_THROW(desktop.capture_monitor(main()), fw::Failure);
}

TEST_F(Capture, MonitorFromPointHasInclusiveLeftTopEdges) {
    EXPECT_EQ(desktop.monitor_from_point({-1, 0})->name, "LEFT");
    EXPECT_EQ(desktop.monitor_from_point({0, 0})->name, "MAIN");
    EXPECT_EQ(desktop.monitor_from_point({799, 599})->name, "MAIN");
    // One pixel past MAIN's last column, 799: right edges are exclusive.
    EXPECT_FALSE(desktop.monitor_from_point({800, 0}));
    EXPECT_FALSE(desktop.monitor_from_point({-1921, 0}));
}

}  // namespace
