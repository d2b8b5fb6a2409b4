// The spotlight, the magnifier and the screen zoom on the simulated desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../screenshot/own_windows.h"
#include "../screenshot/picture_files.h"
#include "fw/desktop.h"
#include "sim_harness.h"
#include "state/toolbar_state.h"
#include "util/js_string.h"
#include "window/overlays.h"
#include "window/page_scripts.h"

namespace {

using namespace tavrel_desktop;
using fw::sim::Rgb;
using fw::sim::SimDesktop;
using tavrel_test::SimHarness;

// Opens and closes the spotlight, the magnifier and the screen zoom on one simulated 1920 by 1080
// monitor that already holds a canvas, a pointer overlay and a toolbar. A test calls the window
// function, settles or advances the simulated clock, then reads the window's state, its logged
// SetWindowPos calls or the scripts it received. What a capture contained is judged by colour: a
// pixel read from screenshot.png shows which window was on top at that point. The toolbar state is
// shared with the app, so a test can change its protected flag directly.
class Overlays : public ::testing::Test {
protected:
    Overlays() {
        h.monitors({{"MAIN", {1920, 1080}, {0, 0}, 1.0}});
        // The app manages the same object the fixture holds, not a copy. The monitors are set
        // before the build, which is why app starts out empty and is assigned here.
        app = h.build([this](fw::AppBuilder& b) { b.manage(toolbar); });
        app.build_window(tavrel_test::own_window("canvas", {0, 0, 1920, 1080}, false));
        app.build_window(tavrel_test::own_window("cursor", {500, 500, 600, 600}));
        app.build_window(tavrel_test::own_window("toolbar", {100, 100, 200, 200}));
        h.pointer(960, 540);
        h.settle();
    }
    // A press as a presenter makes it: the key stays down for a moment.
    void press_escape() {
        // Simulated time has to pass while the key is down, or a watcher that samples the key
        // would never see it pressed.
        h.desktop().set_key_down(fw::VK_ESCAPE, true);
        h.advance(std::chrono::milliseconds(30));
        h.desktop().set_key_down(fw::VK_ESCAPE, false);
        h.advance(std::chrono::milliseconds(10));
    }
    // Counts exact matches over everything the window has received so far, so the totals carry on
    // across several presses in one test.
    std::size_t count(const std::string& label, const std::string& script) {
        const auto scripts = h.scripts(label);
        return static_cast<std::size_t>(std::count(scripts.begin(), scripts.end(), script));
    }
    // The file is read again on each call, so the colour belongs to the latest capture.
    Rgb captured_at(uint32_t x, uint32_t y) {
        const auto picture = tavrel_test::read_png((h.local_dir() / "screenshot.png").string());
        EXPECT_TRUE(picture);
        return {picture->at(x, y, 0), picture->at(x, y, 1), picture->at(x, y, 2)};
    }
    std::size_t captures() {
        const auto calls = h.desktop().calls();
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [](const auto& c) { return c["call"] == "CaptureMonitor"; }));
    }
    // The path goes through the same escaping helper as a page string needs. The escaping itself
    // is pinned with literal texts in ThePathStaysInsideItsString.
    std::string expected_script(int x, int y) {
        return "window.mousePosition = {x: " + std::to_string(x) + ", y: " + std::to_string(y) +
               "};window.screenshot = \"" +
               util::js_string_body((h.local_dir() / "screenshot.png").string()) + "\";";
    }

    SimHarness h;
    std::shared_ptr<state::ToolbarState> toolbar = std::make_shared<state::ToolbarState>();
    fw::AppHandle app{nullptr};
};

TEST_F(Overlays, TheSpotlightTogglesOverTheMonitor) {
    window::toggle_spotlight_window(app);
    h.settle();
    const auto spotlight = h.window("spotlight");
    ASSERT_TRUE(spotlight);
    EXPECT_EQ(spotlight->url.find("/spotlight") != std::string::npos, true);
    EXPECT_TRUE(spotlight->builder.skip_taskbar);
    EXPECT_FALSE(spotlight->builder.resizable);
    EXPECT_FALSE(spotlight->builder.closable);
    EXPECT_TRUE(spotlight->builder.transparent);
    EXPECT_FALSE(spotlight->builder.decorations);
    EXPECT_TRUE(spotlight->builder.always_on_top);
    EXPECT_TRUE(spotlight->click_through);
    EXPECT_TRUE(spotlight->visible);
    EXPECT_EQ(spotlight->size, (fw::PhysicalSize{1920, 1080}));
    EXPECT_EQ(spotlight->position, (fw::PhysicalPosition{0, 0}));
    window::toggle_spotlight_window(app);
    h.settle();
    EXPECT_FALSE(h.window("spotlight"));
}

TEST_F(Overlays, EscapeClosesTheSpotlightAndEndsEveryWaitingWatcher) {
    window::toggle_spotlight_window(app);  // watcher 1
    h.settle();
    window::toggle_spotlight_window(app);  // closed; watcher 1 keeps waiting
    h.settle();
    window::toggle_spotlight_window(app);  // watcher 2
    h.advance(std::chrono::milliseconds(40));
    // Closing the spotlight with the toggle has not cleared the canvas; that is left to Escape.
    EXPECT_EQ(count("canvas", "window.clearCanvas()"), 0u);
    press_escape();
    EXPECT_FALSE(h.window("spotlight"));
    // Both watchers see the one key press. Watcher 1 outlived the window it was started for, so
    // the canvas is cleared twice, once by each.
    EXPECT_EQ(count("canvas", "window.clearCanvas()"), 2u);
    press_escape();  // no watcher is left
    EXPECT_EQ(count("canvas", "window.clearCanvas()"), 2u);
}

TEST_F(Overlays, TheMagnifierCapturesThenOpensTopmostAndLeavesTheBandLater) {
    window::toggle_magnifier_window(app);
    h.settle();
    const auto magnifier = h.window("magnifier");
    ASSERT_TRUE(magnifier);
    // The builder holds the settings at creation, while visible further down is the present state:
    // the window is created hidden and shown afterwards.
    EXPECT_FALSE(magnifier->builder.visible);
    EXPECT_EQ(magnifier->builder.initialization_script, expected_script(960, 540));
    EXPECT_TRUE(magnifier->visible);
    EXPECT_TRUE(magnifier->always_on_top);
    EXPECT_EQ(magnifier->size, (fw::PhysicalSize{1920, 1080}));
    const auto shown = h.desktop().set_window_pos_calls(magnifier->hwnd);
    ASSERT_EQ(shown.size(), 1u);
    // 0x43 is SWP_SHOWWINDOW (0x40) with SWP_NOMOVE (0x2) and SWP_NOSIZE (0x1), so the call shows
    // and raises the window without touching its place or size.
    EXPECT_EQ(shown[0].flags, 0x43u);
    EXPECT_EQ(shown[0].insert_after, fw::HWND_TOPMOST);
    // Overlay and toolbar are out of the picture and protected no longer.
    EXPECT_EQ(captured_at(550, 550), SimDesktop::colour_of("canvas"));
    EXPECT_EQ(captured_at(150, 150), SimDesktop::colour_of("canvas"));
    EXPECT_FALSE(h.window("cursor")->content_protected);
    EXPECT_FALSE(h.window("toolbar")->content_protected);

    h.advance(std::chrono::milliseconds(500));
    const auto later = h.desktop().set_window_pos_calls(magnifier->hwnd);
    // The log still contains the first call, so the new one is at index 1. It has no show flag and
    // only takes the window out of the topmost band.
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].insert_after, fw::HWND_NOTOPMOST);
    EXPECT_EQ(later[1].flags, 0x3u);
    EXPECT_FALSE(h.window("magnifier")->always_on_top);

    window::toggle_magnifier_window(app);
    h.settle();
    EXPECT_FALSE(h.window("magnifier"));
}

TEST_F(Overlays, AnAlwaysProtectedToolbarIsLeftAlone) {
    *toolbar->protected_.lock() = true;
    // The flag and the window's own protection are separate and both are set here. With the flag
    // on, the protection must outlast the capture, whereas the test above expects it to be lifted.
    app.get_window("toolbar")->set_content_protected(true);
    window::toggle_magnifier_window(app);
    h.settle();
    EXPECT_TRUE(h.window("toolbar")->content_protected);
    EXPECT_EQ(captured_at(150, 150), SimDesktop::colour_of("canvas"));
}

TEST_F(Overlays, OnlyTheScreenZoomLeavesTheSettingsWindowOut) {
    app.build_window(tavrel_test::own_window("settings", {1000, 100, 1400, 400}));
    h.settle();
    window::toggle_magnifier_window(app);
    h.settle();
    EXPECT_EQ(captured_at(1200, 200), SimDesktop::colour_of("settings"));
    window::toggle_magnifier_window(app);
    h.settle();
    window::create_screenshot_window(app);
    h.settle();
    EXPECT_EQ(captured_at(1200, 200), SimDesktop::colour_of("canvas"));
    EXPECT_FALSE(h.window("settings")->content_protected);
    const auto zoom = h.window("screenshot");
    ASSERT_TRUE(zoom);
    EXPECT_TRUE(zoom->visible);
    EXPECT_TRUE(zoom->focused);
    EXPECT_EQ(zoom->size, (fw::PhysicalSize{1920, 1080}));
}

// Keys reach the zoom's page only once it listens: until its page says it is ready the
// zoom stays off the screen.
TEST_F(Overlays, TheScreenZoomShowsWithTheFocusOnceItsPageIsReady) {
    h.desktop().set_pages_say_ready(false);
    window::create_screenshot_window(app);
    h.settle();
    ASSERT_TRUE(h.window("screenshot"));
    EXPECT_FALSE(h.window("screenshot")->visible);
    EXPECT_TRUE(h.invoke("screenshot", "plugin:page|ready").ok());
    EXPECT_TRUE(h.window("screenshot")->visible);
    EXPECT_TRUE(h.window("screenshot")->focused);
    EXPECT_EQ(h.window("screenshot")->size, (fw::PhysicalSize{1920, 1080}));
}

TEST_F(Overlays, AnOpenScreenZoomIsLeftUnchanged) {
    window::create_screenshot_window(app);
    h.settle();
    const std::size_t before = captures();
    window::create_screenshot_window(app);
    h.settle();
    EXPECT_EQ(captures(), before);
    // The canvas, the pointer overlay, the toolbar and one zoom window; a second zoom would make
    // five.
    EXPECT_EQ(h.windows().size(), 4u);
}

TEST_F(Overlays, TheScriptCarriesThePointerInTheMonitorsScale) {
    struct Case {
        double scale;
        fw::Point pointer;
        bool fails;
        int x, y;
    };
    const Case cases[] = {{1.25, {2500, 300}, false, 2000, 240},
                          {1.0, {2500, 300}, false, 2500, 300},
                          {1.25, {2500, 300}, true, 0, 0}};
    for (const Case& c : cases) {
        h.monitors({{"BIG", {3200, 1800}, {0, 0}, c.scale}});
        h.pointer(c.pointer.x, c.pointer.y);
        h.desktop().set_pointer_fails(c.fails);
        window::create_screenshot_window(app);
        h.settle();
        ASSERT_TRUE(h.window("screenshot"));
        EXPECT_EQ(h.window("screenshot")->builder.initialization_script, expected_script(c.x, c.y));
        app.get_window("screenshot")->close();
        h.settle();
    }
}

TEST(OverlayScript, ThePathStaysInsideItsString) {
    struct Case {
        std::string path, written;
    };
    const Case cases[] = {
        {"C:\\Users\\a\\screenshot.png", "C:\\\\Users\\\\a\\\\screenshot.png"},
        {"/home/a \"b\"/screenshot.png", "/home/a \\\"b\\\"/screenshot.png"},
        {"/tmp/x\n\";alert(1)//", "/tmp/x\\n\\\";alert(1)//"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::overlay_init_script({-7, 9}, 1.0, c.path),
                  "window.mousePosition = {x: -7, y: 9};window.screenshot = \"" + c.written + "\";");
    }
}

}  // namespace
