// Showing and hiding the canvas, and the window-event listener.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fw/clock.h"
#include "fw/native.h"
#include "sim_harness.h"
#include "window/canvas.h"
#include "window/window.h"

namespace tavrel_desktop::window {
namespace {

using fw::sim::SetWindowPosCall;

// A covers x from 0 to 1919 and B starts at 1920. B's factor of 1.5 would expose a mix of logical
// and physical units, since its full rectangle is (1920, 0, 4480, 1440) in physical pixels.
const fw::Monitor monitor_a{"A", {1920, 1080}, {0, 0}, 1.0};
const fw::Monitor monitor_b{"B", {2560, 1440}, {1920, 0}, 1.5};

class CanvasTest : public ::testing::Test {
protected:
    void start(std::vector<fw::Monitor> monitors = {monitor_a}) {
        sim.monitors(std::move(monitors));
        app.emplace(
            sim.build([](fw::AppBuilder& builder) { builder.on_window_event(handle_window_event); }));
        create_canvas_window(*app);
        sim.settle();
        sim.desktop().clear_calls();
    }
    fw::sim::SimWindow canvas() const { return *sim.window("canvas"); }
    std::vector<SetWindowPosCall> calls() { return sim.desktop().set_window_pos_calls(canvas().hwnd); }
    std::chrono::milliseconds now() const { return app->clock().now(); }

    tavrel_test::SimHarness sim;
    // Empty until `start` has run, as a handle exists only once the application is built.
    std::optional<fw::AppHandle> app;
};

// Raising the window to topmost and dropping it again brings it to the front without leaving it
// there.
TEST_F(CanvasTest, ShowingPulsesTopmostWithAPause) {
    start();
    const auto before = now();
    set_canvas_window_visible(*app, true);
    const fw::Hwnd hwnd = canvas().hwnd;
    // The last field holds the SetWindowPos flags: 0x03 is SWP_NOMOVE with SWP_NOSIZE, so the four
    // zeros move nothing, and 0x43 adds SWP_SHOWWINDOW. The window thus appears with the first
    // call.
    const std::vector<SetWindowPosCall> expected = {
        {hwnd, fw::HWND_TOPMOST, 0, 0, 0, 0, 0x43},
        {hwnd, fw::HWND_NOTOPMOST, 0, 0, 0, 0, 0x03},
    };
    EXPECT_EQ(calls(), expected);
    // The whole pause has passed when the function returns, so a caller on this thread waits for
    // both calls.
    EXPECT_EQ(now() - before, std::chrono::milliseconds(100));
    EXPECT_TRUE(canvas().visible);
    EXPECT_FALSE(canvas().always_on_top);
}

TEST_F(CanvasTest, HidingIsOneCall) {
    start();
    set_canvas_window_visible(*app, true);
    sim.desktop().clear_calls();
    const auto before = now();
    set_canvas_window_visible(*app, false);
    // 0x83 is SWP_HIDEWINDOW added to the no-move and no-size flags, so hiding keeps the canvas
    // where it stands.
    const std::vector<SetWindowPosCall> expected = {
        {canvas().hwnd, fw::HWND_NOTOPMOST, 0, 0, 0, 0, 0x83}};
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(now(), before);
    EXPECT_FALSE(canvas().visible);
}

// Covers both directions: hiding a hidden canvas, then showing a visible one, with no call, no
// pause and no move.
TEST_F(CanvasTest, AlreadyInTheWantedStateDoesNothing) {
    start({monitor_a, monitor_b});
    // The canvas is already hidden at this point, because its creator ends by hiding it.
    set_canvas_window_visible(*app, false);
    EXPECT_TRUE(calls().empty());
    set_canvas_window_visible(*app, true);
    sim.desktop().clear_calls();
    const auto placed = canvas().rect();
    sim.pointer(2000, 100);  // on B: a move would show
    const auto before = now();
    set_canvas_window_visible(*app, true);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(now(), before);
    EXPECT_EQ(canvas().rect(), placed);
}

TEST_F(CanvasTest, ShowingMovesToThePointerMonitorOnlyWithSeveral) {
    struct Case {
        std::string name;
        std::vector<fw::Monitor> monitors;
        fw::Point pointer;
        fw::Rect expected;
    };
    // Rectangles are left, top, right, bottom: B gives 1920 + 2560 = 4480. In the last row the
    // pointer is outside the single monitor and the canvas keeps its place.
    const std::vector<Case> cases = {
        {"two monitors, pointer on B", {monitor_a, monitor_b}, {3000, 700}, {1920, 0, 4480, 1440}},
        {"two monitors, pointer on A", {monitor_a, monitor_b}, {10, 10}, {0, 0, 1920, 1080}},
        {"one monitor: stays as it stands", {monitor_a}, {3000, 700}, {0, 0, 1920, 1080}},
    };
    for (const auto& c : cases) {
        // A separate harness for each row, built without the window-event listener, so a move can
        // come only from the show call and not from the focus the canvas gains.
        tavrel_test::SimHarness local;
        local.monitors(c.monitors);
        const auto handle = local.build();
        create_canvas_window(handle);
        local.pointer(c.pointer.x, c.pointer.y);
        set_canvas_window_visible(handle, true);
        EXPECT_EQ(local.window("canvas")->rect(), c.expected) << c.name;
        EXPECT_TRUE(local.window("canvas")->visible) << c.name;
    }
}

// Runs the show on a worker and stops the clock inside the pause, where the test can see the state
// between the two calls.
TEST_F(CanvasTest, FromAWorkerThePauseBlocksOnlyThatWorker) {
    start({monitor_a, monitor_b});
    sim.pointer(3000, 700);
    const auto handle = *app;
    app->spawn_task([handle] { set_canvas_window_visible(handle, true); });
    // Runs the worker as far as its pause without moving the clock on, so just the first call has
    // been made.
    sim.settle();
    const fw::Hwnd hwnd = canvas().hwnd;
    EXPECT_EQ(canvas().rect(), (fw::Rect{1920, 0, 4480, 1440}));  // placed before it is shown
    EXPECT_EQ(calls(), (std::vector<SetWindowPosCall>{{hwnd, fw::HWND_TOPMOST, 0, 0, 0, 0, 0x43}}));
    // At 99 ms the second call is still due; one more millisecond completes the 100 ms pause.
    sim.advance(99);
    EXPECT_EQ(calls().size(), 1U);
    sim.advance(1);
    EXPECT_EQ(calls().size(), 2U);
    EXPECT_EQ(calls().back(), (SetWindowPosCall{hwnd, fw::HWND_NOTOPMOST, 0, 0, 0, 0, 0x03}));
}

TEST_F(CanvasTest, NoCanvasNoCalls) {
    // Builds an application without a canvas instead of using `start`, so the handle comes from
    // the harness and `app` stays empty.
    sim.build();
    set_canvas_window_visible(sim.app(), true);
    set_canvas_window_visible(sim.app(), false);
    EXPECT_TRUE(sim.desktop().set_window_pos_calls().empty());
}

TEST_F(CanvasTest, RefusedSetWindowPosIsIgnored) {
    start();
    sim.desktop().set_window_pos_fails(true);
    EXPECT_NO_THROW(set_canvas_window_visible(*app, true));
    // Both calls are still made: a refusal of the first does not cut the pulse short.
    EXPECT_EQ(calls().size(), 2U);
}

TEST_F(CanvasTest, GainingTheFocusFollowsThePointerMonitor) {
    start({monitor_a, monitor_b});
    set_canvas_window_visible(*app, true);
    EXPECT_TRUE(canvas().focused);
    // Building a second window takes the focus from the canvas; without that loss, focusing it
    // later would raise no event.
    fw::WindowBuilder other;
    other.label = "settings";
    app->build_window(other);
    sim.settle();
    EXPECT_FALSE(canvas().focused);
    sim.pointer(3000, 700);
    sim.desktop().focus_window(canvas().id);
    sim.settle();
    EXPECT_EQ(canvas().rect(), (fw::Rect{1920, 0, 4480, 1440}));
    sim.pointer(10, 10);
    sim.desktop().focus_window(canvas().id);  // already focused: no new event
    sim.settle();
    EXPECT_EQ(canvas().rect(), (fw::Rect{1920, 0, 4480, 1440}));
}

// Calls the listener directly, with the pointer outside the single monitor, so a reaction to
// either focus change would show in the rectangle.
TEST_F(CanvasTest, FocusWithOneMonitorOrLostChangesNothing) {
    start();
    set_canvas_window_visible(*app, true);
    sim.settle();
    const auto placed = canvas().rect();
    sim.pointer(3000, 700);
    handle_window_event(*app->get_window("canvas"), fw::FocusChanged{true});
    handle_window_event(*app->get_window("canvas"), fw::FocusChanged{false});
    EXPECT_EQ(canvas().rect(), placed);
}

TEST_F(CanvasTest, ContextMenuClosesWhenItLosesTheFocus) {
    start();
    fw::WindowBuilder menu;
    // The listener goes by the label, so a plain window with this label is enough and the real
    // menu creator is not needed.
    menu.label = "context_menu";
    const auto window = app->build_window(menu);
    // Gaining the focus and being resized must leave the menu open; only the loss of focus further
    // down closes it.
    handle_window_event(window, fw::FocusChanged{true});
    handle_window_event(window, fw::Resized{});
    sim.settle();
    EXPECT_TRUE(sim.window("context_menu"));
    handle_window_event(window, fw::FocusChanged{false});
    sim.settle();
    EXPECT_FALSE(sim.window("context_menu"));
}

// The pointer is on B while the canvas is on A, so a wrongly handled event would move the canvas;
// a settings window that loses the focus must also stay open.
TEST_F(CanvasTest, OtherWindowsAndEventsAreIgnored) {
    start({monitor_a, monitor_b});
    fw::WindowBuilder other;
    other.label = "settings";
    const auto window = app->build_window(other);
    sim.pointer(3000, 700);
    const auto placed = canvas().rect();
    handle_window_event(window, fw::FocusChanged{false});
    handle_window_event(window, fw::FocusChanged{true});
    handle_window_event(*app->get_window("canvas"), fw::Moved{});
    sim.settle();
    EXPECT_TRUE(sim.window("settings"));
    EXPECT_EQ(canvas().rect(), placed);
}

}  // namespace
}  // namespace tavrel_desktop::window
