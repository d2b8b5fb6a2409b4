// The toolbar guard's pass: what stands in front and the two switches decide whether the
// toolbar is shown or hidden.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "window/canvas.h"
#include "window/toolbar_guard.h"
#include "window/window.h"

namespace tavrel_desktop::window {
namespace {

using testing::build_app;

enum class Front {
    Desktop,
    Shell,
    WorkerW,
    Ordinary,
    FullScreen,
    OnePixelOff,
    Secondary,
    OwnCanvas,
    NoneWithShell,
    NoneWithoutShell
};

/// How a switch's lock is left: its value, and whether an earlier holder failed with it.
struct Switch {
    // Stored in the lock even when it is to be poisoned, so a row can tell "the value was read"
    // from "the poisoning was noticed".
    bool value;
    bool poisoned = false;
};

// Stores the value first, then poisons the lock if asked. The temporary guard in the first
// statement is released at its semicolon, so the second lock() does not meet a lock still held by
// this thread.
void set_switch(fw::Poisonable<bool>& lock, Switch wanted) {
    *lock.lock() = wanted.value;
    if (!wanted.poisoned) return;
    try {
        // The guard must be a named local: it has to be still held when the exception leaves the
        // block, because being released during unwinding is what marks the lock as poisoned.
        auto held = lock.lock();
        throw std::runtime_error("a holder failed");
    } catch (const std::runtime_error&) {
    }
}

// One table row: the state before a pass and the visibility expected after it. Equal shown_before
// and shown_after also mean that the guard must make no window call at all, not merely end in the
// same state.
struct Pass {
    std::string name;
    Switch visible;
    Switch always_visible;
    bool shown_before;
    Front front;
    bool shown_after;
};

// The poisoned pair holds both values on purpose. With an ordinary window in front and the toolbar
// shown, plain off hides it but poisoned_off leaves it; with the desktop in front, plain on shows
// it but poisoned_on does not.
const Switch on{true}, off{false}, poisoned_on{true, true}, poisoned_off{false, true};

const std::vector<Pass> passes = {
    {"not wanted: hidden", off, on, true, Front::Ordinary, false},
    {"not wanted, already hidden: nothing", off, on, false, Front::Ordinary, false},
    {"not wanted, desktop in front: stays hidden", off, on, false, Front::Desktop, false},
    {"desktop window in front: shown", on, on, false, Front::Desktop, true},
    {"shell window in front: shown", on, on, false, Front::Shell, true},
    {"WorkerW in front: shown", on, on, false, Front::WorkerW, true},
    {"ordinary window in front: shown", on, on, false, Front::Ordinary, true},
    {"ordinary window in front, already shown", on, off, true, Front::Ordinary, true},
    {"full screen, always visible: stays", on, on, true, Front::FullScreen, true},
    {"full screen, not always visible: hidden", on, off, true, Front::FullScreen, false},
    {"full screen, already hidden: stays hidden", on, off, false, Front::FullScreen, false},
    {"full screen comes back after: ordinary window", on, off, false, Front::Ordinary, true},
    {"one pixel off is not full screen", on, off, true, Front::OnePixelOff, true},
    {"full on a secondary monitor is not full screen", on, off, true, Front::Secondary, true},
    {"our own full-screen canvas never hides it", on, off, true, Front::OwnCanvas, true},
    {"no foreground window, a shell window: nothing", on, off, false, Front::NoneWithShell, false},
    {"no foreground window, no shell window: nothing", on, off, false, Front::NoneWithoutShell, false},
    {"no foreground window while shown: nothing", on, off, true, Front::NoneWithoutShell, true},
    {"poisoned visible does not hide", poisoned_off, on, true, Front::Ordinary, true},
    {"poisoned visible, ordinary window: shown", poisoned_off, on, false, Front::Ordinary, true},
    {"poisoned visible counts as off in front of the desktop", poisoned_on, on, false, Front::Desktop,
     false},
    {"poisoned visible, full screen: hidden as usual", poisoned_on, off, true, Front::FullScreen, false},
    {"poisoned always_visible counts as off", on, poisoned_on, true, Front::FullScreen, false},
};

// The monitors lie side by side: the primary spans x from 0 to 1920 and the secondary from 1920 to
// 3840. The rectangles in bring_to_front are measured against these numbers and must change with
// them.
const fw::Monitor primary{"A", {1920, 1080}, {0, 0}, 1.0};
const fw::Monitor secondary{"B", {1920, 1080}, {1920, 0}, 1.0};

// Title and visibility are the same for each such window, so the cases differ only in class name
// and rectangle.
fw::Hwnd foreign(fw::sim::SimDesktop& desktop, const std::string& class_name, fw::Rect rect) {
    return desktop.add_foreign_window({class_name, "a program", true, rect});
}

// Prepares the window for a case and returns its handle; the caller makes it the foreground. Some
// cases change the world on the way, by adding a window or removing the shell window.
fw::Hwnd bring_to_front(tavrel_test::SimHarness& sim, const fw::AppHandle& app, Front front) {
    auto& desktop = sim.desktop();
    switch (front) {
        case Front::Desktop: return desktop.desktop_hwnd();
        case Front::Shell: return desktop.shell_hwnd();
        // The same rectangle as the FullScreen case, so only the class name sets the two apart.
        case Front::WorkerW: return foreign(desktop, "WorkerW", {0, 0, 1920, 1080});
        case Front::Ordinary: return foreign(desktop, "Notepad", {100, 100, 900, 700});
        case Front::FullScreen: return foreign(desktop, "screenClass", {0, 0, 1920, 1080});
        // The bottom edge is 1079 instead of 1080, which leaves the last pixel row of the primary
        // monitor uncovered.
        case Front::OnePixelOff: return foreign(desktop, "Chrome", {0, 0, 1920, 1079});
        // Covers the secondary monitor exactly: 1920 + 1920 = 3840.
        case Front::Secondary: return foreign(desktop, "screenClass", {1920, 0, 3840, 1080});
        // The canvas has to be created through the app before its handle can be looked up, since
        // the result of the lookup is dereferenced unchecked.
        case Front::OwnCanvas:
            create_canvas_window(app);
            set_canvas_window_visible(app, true);
            return sim.window("canvas")->hwnd;
        // Zero stands for "no foreground window".
        case Front::NoneWithShell: return 0;
        case Front::NoneWithoutShell: desktop.set_shell_window_present(false); return 0;
    }
    // Reached only by a value without a case above. An enumerator added without its case would
    // silently test "no foreground window".
    return 0;
}

TEST(ToolbarGuard, OnePassPerTransition) {
    for (const auto& pass : passes) {
        tavrel_test::SimHarness sim;
        sim.monitors({primary, secondary});
        auto toolbar_state = std::make_shared<state::ToolbarState>();
        const auto app = build_app(sim, toolbar_state);
        create_toolbar_window(app);
        sim.settle();
        const auto toolbar = *sim.window("toolbar");
        sim.desktop().update_window(toolbar.id,
                                    [&](fw::sim::SimWindow& w) { w.visible = pass.shown_before; });
        sim.desktop().set_foreground(bring_to_front(sim, app, pass.front));
        set_switch(toolbar_state->visible, pass.visible);
        set_switch(toolbar_state->always_visible, pass.always_visible);
        sim.desktop().clear_calls();
        sim.advance(1000);
        EXPECT_EQ(sim.window("toolbar")->visible, pass.shown_after) << pass.name;
        const auto calls = sim.desktop().set_window_pos_calls(toolbar.hwnd);
        if (pass.shown_before == pass.shown_after) {
            EXPECT_TRUE(calls.empty()) << pass.name;
            continue;
        }
        ASSERT_EQ(calls.size(), 1U) << pass.name;
        const uint32_t flags = pass.shown_after ? 0x53 : 0x93;
        EXPECT_EQ(calls[0],
                  (fw::sim::SetWindowPosCall{toolbar.hwnd, fw::HWND_TOPMOST, 0, 0, 0, 0, flags}))
            << pass.name;
    }
}

// Starts from a world in which a pass has a reason to show the toolbar: visible is on and the
// desktop is in front. Members are destroyed in reverse order, so the app handle goes before the
// state and the simulation it was built from.
class GuardLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        app.emplace(build_app(sim, toolbar_state));
        *toolbar_state->visible.lock() = true;
        create_toolbar_window(*app);
        sim.settle();
        sim.desktop().set_foreground(sim.desktop().desktop_hwnd());
    }
    tavrel_test::SimHarness sim;
    std::shared_ptr<state::ToolbarState> toolbar_state = std::make_shared<state::ToolbarState>();
    // Optional because the handle is only built in SetUp, once the simulation and the state exist.
    std::optional<fw::AppHandle> app;
};

TEST_F(GuardLifetime, PassesComeOnceASecond) {
    const fw::Hwnd hwnd = sim.window("toolbar")->hwnd;
    // Each round hides the toolbar behind the guard's back and finds it still hidden after 999 ms
    // and shown at 1000. Calls are never cleared, so the count equals the round: 1, 2, 3.
    for (int pass = 1; pass <= 3; ++pass) {
        sim.desktop().update_window(sim.window("toolbar")->id,
                                    [](fw::sim::SimWindow& w) { w.visible = false; });
        sim.advance(999);
        EXPECT_FALSE(sim.window("toolbar")->visible) << pass;
        sim.advance(1);
        EXPECT_TRUE(sim.window("toolbar")->visible) << pass;
        EXPECT_EQ(sim.desktop().set_window_pos_calls(hwnd).size(), static_cast<size_t>(pass));
    }
}

TEST_F(GuardLifetime, ClosingTheToolbarEndsTheGuard) {
    EXPECT_EQ(sim.desktop().scheduler().sleeping_threads(), 1U);
    app->get_window("toolbar")->close();
    sim.settle();
    // The guard's thread is asleep when the window closes, so it gets one full interval to wake up
    // and end.
    sim.advance(1000);
    EXPECT_EQ(sim.desktop().scheduler().sleeping_threads(), 0U);
}

TEST_F(GuardLifetime, AHandleOfAnotherKindIsLeftAlone) {
    const auto toolbar = *sim.window("toolbar");
    sim.desktop().update_window(toolbar.id, [](fw::sim::SimWindow& w) {
        w.visible = false;
        w.handle_kind = fw::HandleKind::Other;
    });
    // Without the changed handle kind this pass would show the toolbar, as it is hidden, wanted
    // and the desktop is in front. The second pass repeats the check with the switch off.
    sim.advance(1000);
    *toolbar_state->visible.lock() = false;
    sim.advance(1000);
    EXPECT_TRUE(sim.desktop().set_window_pos_calls(toolbar.hwnd).empty());
}

TEST(SetWindowTopmost, ReportsTheDesktopsAnswer) {
    tavrel_test::SimHarness sim;
    const auto app = build_app(sim);
    create_toolbar_window(app);
    sim.settle();
    const fw::Hwnd hwnd = sim.window("toolbar")->hwnd;
    EXPECT_TRUE(set_window_topmost(app.desktop(), hwnd, toolbar_hide_flags));
    EXPECT_FALSE(sim.window("toolbar")->visible);
    sim.desktop().set_window_pos_fails(true);
    EXPECT_FALSE(set_window_topmost(app.desktop(), hwnd, toolbar_show_flags));
}

}  // namespace
}  // namespace tavrel_desktop::window
