// The window-event listener as the running program has it.
#include <gtest/gtest.h>

#include "context_menu/context_menu.h"
#include "main/startup.h"
#include "sim_harness.h"
#include "window/canvas.h"

namespace tavrel_desktop::window {
namespace {

// B adjoins A on the right, so x = 2000 in the test below is 80 pixels into B.
const fw::Monitor monitor_a{"A", {1920, 1080}, {0, 0}, 1.0};
const fw::Monitor monitor_b{"B", {2560, 1440}, {1920, 0}, 1.5};

// Uses the program's own configuration instead of registering the listener by hand, so it fails if
// startup no longer connects it or no longer creates the canvas.
TEST(ProgramWindowEvents, MenuClosesOnFocusLossAndCanvasFollowsThePointer) {
    tavrel_test::SimHarness sim;
    sim.monitors({monitor_a, monitor_b});
    const auto app = sim.build(configure_app, on_run_event);
    sim.settle();
    // A window of another program, to which the focus can move away from the application's own
    // windows.
    const fw::Hwnd other = sim.desktop().add_foreign_window({"Notepad", "notes", true, {0, 0, 50, 50}});

    context_menu::create_context_menu_window(app, false, {500, 300, {{"settings", "打开设置"}}});
    sim.settle();
    ASSERT_TRUE(sim.window("context_menu"));
    sim.desktop().set_foreground(other);
    sim.settle();
    EXPECT_FALSE(sim.window("context_menu"));

    set_canvas_window_visible(app, true);
    sim.settle();
    EXPECT_EQ(sim.window("canvas")->rect(), (fw::Rect{0, 0, 1920, 1080}));
    // The canvas must lose the focus first; focusing it again then raises the event that moves it
    // to the pointer's monitor.
    sim.desktop().set_foreground(other);
    sim.pointer(2000, 100);
    sim.desktop().focus_window(sim.window("canvas")->id);
    sim.settle();
    EXPECT_EQ(sim.window("canvas")->rect(), (fw::Rect{1920, 0, 4480, 1440}));
}

}  // namespace
}  // namespace tavrel_desktop::window
