// Our captures leave our content-protected windows out and keep every other window, on the
// end-to-end desktops (openbox with a compositing manager, and mutter) and on private X
// servers without a compositing manager or without the Composite extension. Run by
// tests/e2e/on_desktop only: they put windows on the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "x11_desktop.h"
#include "x_test_windows.h"

namespace fw::gtk {
namespace {

using testing::colour_at;
using testing::near;
using testing::PrivateXServer;
using testing::Rgb;
using testing::TestWindows;

constexpr unsigned long red = 0xff0000, blue = 0x0000ff, green = 0x00ff00, yellow = 0xffff00;
// Red at half opacity, premultiplied.
constexpr unsigned long half_red = 0x80800000;

class X11CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("TAVREL_E2E_DESKTOP")) GTEST_SKIP() << "only on the end-to-end desktop";
    }
};

struct Box {
    int x, y;
    unsigned width, height;
};

Monitor monitor_at_origin(X11Desktop& desktop) {
    const auto monitor = desktop.monitor_from_point({0, 0});
    if (!monitor) throw std::runtime_error("no monitor at (0, 0)");
    return *monitor;
}

// Our desktop connection (made first: it redirects the windows) and the test's windows on
// $DISPLAY: a blue window, and a red one of ours, content-protected, over part of it.
struct Scene {
    Scene(Box blue_box, Box red_box)
        : blue_window(windows.opaque(blue_box.x, blue_box.y, blue_box.width, blue_box.height, blue)),
          hidden(windows.opaque(red_box.x, red_box.y, red_box.width, red_box.height, red)) {
        desktop.add_own_window(hidden);
        desktop.set_content_protected(hidden, true);
    }
    Image capture() { return desktop.capture_monitor(monitor); }
    // Away from protected windows the screen itself is read, which the compositing manager
    // paints soon, not at once: captures until `p` shows `want` (or two seconds pass).
    Image capture_showing(Point p, Rgb want) {
        Image image = capture();
        for (int i = 0; i < 200 && at(image, p) != want; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            image = capture();
        }
        return image;
    }
    Rgb at(const Image& capture, Point p) const { return colour_at(capture, monitor, p.x, p.y); }

    X11Desktop desktop{[](const OwnWindowRequest&) {}};
    TestWindows windows;
    Monitor monitor = monitor_at_origin(desktop);
    ::Window blue_window;
    ::Window hidden;
};

Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(X11CaptureTest, AProtectedWindowAndItsFrameAreLeftOutAndTheOthersKept) {
    Scene scene({100, 100, 600, 400}, {150, 220, 120, 120});
    // Over the protected window's right edge: there it is composed, blended with the blue.
    const ::Window glass = scene.windows.translucent(240, 240, 120, 120, half_red);
    const ::Window kept = scene.windows.opaque(800, 100, 100, 100, green);

    const Image capture = scene.capture_showing(centre(scene.windows.client_rect(kept)), {0, 255, 0});
    const Rect frame = scene.windows.frame_rect(scene.hidden);
    EXPECT_EQ(scene.at(capture, centre(scene.windows.client_rect(scene.hidden))), (Rgb{0, 0, 255}));
    EXPECT_EQ(scene.at(capture, {frame.left + 2, frame.top + 2}), (Rgb{0, 0, 255}))
        << "the window manager's frame of the protected window is left out too";
    const Rect over = scene.windows.client_rect(glass);
    const Point both{(over.left + std::min(over.right, frame.right)) / 2, (over.top + over.bottom) / 2};
    const Rgb blended = scene.at(capture, both);
    EXPECT_TRUE(near(blended, {128, 0, 127})) << blended;
    EXPECT_EQ(scene.at(capture, centre(scene.windows.client_rect(kept))), (Rgb{0, 255, 0}));
}

TEST_F(X11CaptureTest, AWindowNoLongerProtectedIsCapturedAgain) {
    Scene scene({100, 100, 400, 300}, {150, 150, 120, 120});
    const Point middle = centre(scene.windows.client_rect(scene.hidden));
    EXPECT_EQ(scene.at(scene.capture_showing(middle, {0, 0, 255}), middle), (Rgb{0, 0, 255}));

    scene.desktop.set_content_protected(scene.hidden, false);
    EXPECT_EQ(scene.at(scene.capture_showing(middle, {255, 0, 0}), middle), (Rgb{255, 0, 0}));
}

// What the compositing manager paints under the windows: the published wallpaper for some,
// a background of its own for others (mutter's, a gentle gradient). A capture shows it
// under a protected window too: there it is the mean of the bare desktop on either side.
TEST_F(X11CaptureTest, UnderAProtectedWindowTheDesktopIsAsTheCompositorPaintsIt) {
    Scene scene({100, 100, 200, 200}, {1000, 500, 60, 60});
    scene.windows.set_wallpaper(yellow);
    const Point under = centre(scene.windows.client_rect(scene.hidden));
    const Rect frame = scene.windows.frame_rect(scene.hidden);
    const auto beside = [&](const Image& capture) {
        const Rgb left = scene.at(capture, {frame.left - 40, under.y});
        const Rgb right = scene.at(capture, {frame.right + 40, under.y});
        return Rgb{(left.r + right.r) / 2, (left.g + right.g) / 2, (left.b + right.b) / 2};
    };
    Image capture = scene.capture();
    for (int i = 0; i < 200 && !near(scene.at(capture, under), beside(capture)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        capture = scene.capture();
    }
    EXPECT_TRUE(near(scene.at(capture, under), beside(capture)))
        << scene.at(capture, under) << " under the protected window, " << beside(capture) << " beside it";
}

TEST_F(X11CaptureTest, OneSharedMemoryTakesCapturesOfChangingSizes) {
    Scene scene({100, 100, 600, 400}, {800, 100, 50, 50});
    const Point inside = centre(scene.windows.client_rect(scene.blue_window));
    const Monitor part{std::nullopt, {64, 48}, {inside.x - 32, inside.y - 24}, 1.0};
    scene.capture_showing(inside, {0, 0, 255});  // a window manager may fade a new window in
    for (const Monitor& monitor : {scene.monitor, part, scene.monitor}) {
        scene.desktop.capture_monitor_with(monitor, [&](const ImageView& picture) {
            ASSERT_EQ(picture.width, monitor.size.width);
            ASSERT_EQ(picture.height, monitor.size.height);
            ASSERT_GE(picture.size, std::size_t{picture.stride} * picture.height);
            EXPECT_EQ(colour_at(picture, monitor, inside.x, inside.y), (Rgb{0, 0, 255}));
        });
    }
}

TEST_F(X11CaptureTest, WithoutACompositingManagerTheWindowsBelowAndTheWallpaperShow) {
    PrivateXServer server;
    Scene scene({50, 50, 200, 200}, {150, 150, 200, 200});
    // Half over the protected window: there it is composed, blended with the wallpaper.
    scene.windows.translucent(300, 300, 100, 100, half_red);
    scene.windows.set_wallpaper(yellow);

    const Image capture = scene.capture();
    EXPECT_EQ(scene.at(capture, {100, 100}), (Rgb{0, 0, 255}));
    EXPECT_EQ(scene.at(capture, {200, 200}), (Rgb{0, 0, 255})) << "under the protected window";
    EXPECT_EQ(scene.at(capture, {280, 340}), (Rgb{255, 255, 0})) << "the wallpaper under it";
    EXPECT_EQ(scene.at(capture, {600, 400}), (Rgb{255, 255, 0}));
    const Rgb blended = scene.at(capture, {320, 320});
    EXPECT_TRUE(near(blended, {255, 127, 0})) << blended;
}

TEST_F(X11CaptureTest, AwayFromAProtectedWindowTheScreenItselfIsKept) {
    PrivateXServer server;
    Scene scene({50, 50, 200, 200}, {150, 150, 200, 200});
    scene.windows.set_root_background(yellow);  // a background no property tells of

    const Image capture = scene.capture();
    EXPECT_EQ(scene.at(capture, {600, 400}), (Rgb{255, 255, 0})) << "the bare desktop";
    EXPECT_EQ(scene.at(capture, {200, 200}), (Rgb{0, 0, 255})) << "under the protected window";
    EXPECT_EQ(scene.at(capture, {300, 300}), (Rgb{0, 0, 0}))
        << "where nothing is under it and no wallpaper is published";
}

TEST_F(X11CaptureTest, WithoutTheCompositeExtensionAProtectedWindowIsBlackedOut) {
    PrivateXServer server({"-extension", "Composite"});
    Scene scene({50, 50, 200, 200}, {150, 150, 200, 200});

    const Image capture = scene.capture();
    EXPECT_EQ(scene.at(capture, {100, 100}), (Rgb{0, 0, 255}));
    EXPECT_EQ(scene.at(capture, {200, 200}), (Rgb{0, 0, 0}));
    EXPECT_EQ(scene.at(capture, {340, 340}), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace fw::gtk
