// The toolbar and canvas commands, called as the pages call them.
#include <gtest/gtest.h>

#include "fw/shortcuts.h"
#include "program_fixture.h"
#include "state/toolbar_state.h"

namespace tavrel_desktop {
namespace {

using testing::Program;

/// Within a pixel: logical sizes at fractional scales round either way.
::testing::AssertionResult near(const fw::Rect& actual, const fw::Rect& expected) {
    // Each edge is compared separately, so an expected right edge of 1350 accepts 1349 to 1351. A
    // rectangle that is one pixel wider passes just as one that is shifted by a pixel does.
    const int diffs[] = {actual.left - expected.left, actual.top - expected.top,
                         actual.right - expected.right, actual.bottom - expected.bottom};
    for (int d : diffs) {
        if (d < -1 || d > 1) {
            return ::testing::AssertionFailure() << "{" << actual.left << "," << actual.top << ","
                                                 << actual.right << "," << actual.bottom << "}";
        }
    }
    return ::testing::AssertionSuccess();
}

// Moves the toolbar in physical pixels through the app handle and then lets the simulation settle,
// because the commands under test work from the position the toolbar has when they run.
void place_toolbar(Program& p, int32_t x, int32_t y) {
    p.app.get_window("toolbar")->set_position(fw::PhysicalPosition{x, y});
    p.sim.settle();
}

// Expanding keeps the right edge where it is and moves the left one, so the toolbar grows
// leftwards from its collapsed square. The three calls run on one program, each starting from the
// state the last one left.
TEST(SetToolbarExpand, ExpandsLeftwardsAndCollapsesBack) {
    struct Case {
        double scale;
        fw::PhysicalPosition start;
        fw::Rect expanded, collapsed;
    };
    // At scale 1.0 the left edge goes from 1000 to 1000 - 538 = 462, and 462 + 618 gives the old
    // right edge of 1080. At 1.25 the logical 462 becomes 577.5 and the bottom 700 + 110 becomes
    // 1012.5; these halves are why the rectangles are compared with near().
    const Case cases[] = {
        {1.0, {1000, 700}, {462, 700, 1080, 810}, {1000, 700, 1080, 780}},
        // Logical (1000, 700) before the step of 538.
        {1.25, {1250, 875}, {578, 875, 1350, 1013}, {1250, 875, 1350, 975}},
    };
    for (const auto& c : cases) {
        Program p({{"A", {3840, 2160}, {0, 0}, c.scale}});
        place_toolbar(p, c.start.x, c.start.y);
        EXPECT_TRUE(p.call("set_toolbar_expand", {{"expand", true}}, "toolbar").ok());
        EXPECT_TRUE(near(p.window("toolbar").rect(), c.expanded)) << c.scale;
        // Expanding twice must not take the step twice: another 538 would put the left edge at -76
        // at scale 1.0.
        EXPECT_TRUE(p.call("set_toolbar_expand", {{"expand", true}}, "toolbar").ok());
        EXPECT_TRUE(near(p.window("toolbar").rect(), c.expanded)) << "expanded already: " << c.scale;
        EXPECT_TRUE(p.call("set_toolbar_expand", {{"expand", false}}, "toolbar").ok());
        EXPECT_TRUE(near(p.window("toolbar").rect(), c.collapsed)) << c.scale;
    }
}

// The overlays belong to the collapse and not to the toolbar window, so the command has to reach
// them even when there is no toolbar to resize. The calls come from the canvas page, since the
// toolbar page has been closed.
TEST(SetToolbarExpand, CollapsingClosesTheOverlaysEvenWithoutAToolbar) {
    Program p;
    p.app.get_window("toolbar")->close();
    EXPECT_TRUE(p.call("open_spotlight_window").ok());
    EXPECT_TRUE(p.call("open_magnifier_window").ok());
    ASSERT_TRUE(p.has("spotlight") && p.has("magnifier"));
    // Expanding without a toolbar still answers ok and leaves both overlays open; only the
    // collapse below closes them.
    EXPECT_TRUE(p.call("set_toolbar_expand", {{"expand", true}}).ok());
    EXPECT_TRUE(p.has("spotlight") && p.has("magnifier"));
    EXPECT_TRUE(p.call("set_toolbar_expand", {{"expand", false}}).ok());
    EXPECT_FALSE(p.has("spotlight"));
    EXPECT_FALSE(p.has("magnifier"));
}

TEST(ToolbarFlags, StoredUnlessPoisonedAndProtectionApplied) {
    Program p;
    // A reference into the program's own state, so the checks below see what the commands stored.
    auto& toolbar = p.app.state<state::ToolbarState>();
    EXPECT_TRUE(p.call("set_toolbar_visible", {{"visible", true}}).ok());
    EXPECT_TRUE(p.call("set_toolbar_always_visible", {{"visible", false}}).ok());
    EXPECT_TRUE(p.call("set_toolbar_protected", {{"protected", true}}).ok());
    // Each guard is a temporary that ends with its statement, so no flag is still locked when the
    // next command runs.
    EXPECT_TRUE(*toolbar.visible.lock());
    EXPECT_FALSE(*toolbar.always_visible.lock());
    EXPECT_TRUE(*toolbar.protected_.lock());
    EXPECT_TRUE(p.window("toolbar").content_protected);

    // Openers create their windows protected exactly when the toolbar is.
    EXPECT_TRUE(p.call("open_context_menu",
                       {{"payload", {{"x", 500}, {"y", 300}, {"items", fw::Json::array()}}}}, "toolbar")
                    .ok());
    EXPECT_TRUE(p.window("context_menu").content_protected);
    EXPECT_TRUE(p.call("open_toolbar_more_window",
                       {{"tools", "tool=a"}, {"width", 48}, {"height", 90}, {"x", 10}, {"y", 10}},
                       "toolbar")
                    .ok());
    EXPECT_TRUE(p.window("toolbar_more").content_protected);
    // The tools string becomes the query of the route unchanged.
    EXPECT_EQ(p.window("toolbar_more").builder.route, "/toolbar/more?tool=a");
}

// With the protected flag poisoned, the setter still answers ok and the openers fail. The flag
// keeps its earlier value, but the live window is protected all the same.
TEST(ToolbarFlags, APoisonedProtectedLockFailsTheOpeners) {
    Program p;
    auto& toolbar = p.app.state<state::ToolbarState>();
    try {
        // The guard is still held when the exception leaves the block, and its destruction during
        // unwinding is what poisons the lock.
        auto guard = toolbar.protected_.lock();
        throw fw::Failure("holder failed");
    } catch (const fw::Failure&) {
    }
    EXPECT_TRUE(p.call("set_toolbar_protected", {{"protected", true}}).ok());
    EXPECT_FALSE(*toolbar.protected_.lock());  // the store was skipped
    EXPECT_TRUE(p.window("toolbar").content_protected);
    const auto menu = p.call("open_context_menu",
                             {{"payload", {{"x", 1}, {"y", 1}, {"items", fw::Json::array()}}}});
    // The opener fails before it answers, so the page's call stays pending instead of being
    // rejected, and no window is created.
    EXPECT_TRUE(menu.pending());
    EXPECT_FALSE(p.has("context_menu"));
}

TEST(SetCanvasVisible, ScreenZoomStaysBelowOrClosesAndCanvasHotkeysFollow) {
    Program p;
    auto& shortcuts = p.app.global_shortcut();
    EXPECT_TRUE(p.sim.press("Ctrl+1"));  // the screen zoom
    ASSERT_TRUE(p.has("screenshot"));
    EXPECT_TRUE(p.call("set_canvas_visible", {{"visible", true}}).ok());
    EXPECT_TRUE(p.has("screenshot"));
    // The zoom window stays open but gives up its topmost place, so that it does not cover the
    // canvas being shown.
    EXPECT_FALSE(p.window("screenshot").always_on_top);
    EXPECT_TRUE(p.window("canvas").visible);
    // The canvas hotkeys are held only while the canvas is shown; hiding it must give them back,
    // as the last check of this test requires.
    EXPECT_TRUE(shortcuts.is_registered("Ctrl+z"));
    EXPECT_TRUE(shortcuts.is_registered("Ctrl+s"));

    EXPECT_TRUE(p.call("set_canvas_visible", {{"visible", false}}).ok());
    EXPECT_FALSE(p.has("screenshot"));
    EXPECT_FALSE(p.window("canvas").visible);
    EXPECT_FALSE(shortcuts.is_registered("Ctrl+z"));
}

// One flag drives both properties, so each direction is checked on both: setting one without the
// other would pass half of this test.
TEST(SetCanvasIgnoreCursorEvents, ClickThroughAndOnTopTogether) {
    Program p;
    EXPECT_TRUE(p.call("set_canvas_ignore_cursor_events", {{"ignore", true}}).ok());
    EXPECT_TRUE(p.window("canvas").click_through);
    EXPECT_TRUE(p.window("canvas").always_on_top);
    EXPECT_TRUE(p.call("set_canvas_ignore_cursor_events", {{"ignore", false}}).ok());
    EXPECT_FALSE(p.window("canvas").click_through);
    EXPECT_FALSE(p.window("canvas").always_on_top);
}

}  // namespace
}  // namespace tavrel_desktop
