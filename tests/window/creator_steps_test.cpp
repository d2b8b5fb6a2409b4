// What each creator does after building its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "context_menu/context_menu.h"
#include "fw/native.h"
#include "window/countdown.h"
#include "window/window.h"

namespace tavrel_desktop::window {
namespace {

using testing::build_app;
using testing::calls_named;

// All monitors get the same name, because these tests check rectangles and not which monitor was
// chosen.
fw::Monitor screen(int32_t x, int32_t y, uint32_t w, uint32_t h, double scale = 1.0) {
    return fw::Monitor{"M", {w, h}, {x, y}, scale};
}

// Follows one application through three requests: refused without a canvas, opened on a section,
// and repeated while open.
TEST(SettingsWindow, OpensOnlyBesideTheCanvasAndOnce) {
    tavrel_test::SimHarness sim;
    const auto app = build_app(sim);
    // Without a canvas the request returns quietly: no window and no exception.
    create_settings_window(app, std::nullopt);
    EXPECT_FALSE(sim.window("settings"));
    create_canvas_window(app);
    // The section name is appended to the route, giving /settings/hotkey; the table of builder
    // settings covers the plain /settings.
    create_settings_window(app, std::string("hotkey"));
    sim.settle();
    const auto settings = sim.window("settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->builder.route, "/settings/hotkey");
    EXPECT_EQ(settings->rect(), (fw::Rect{480, 220, 1440, 860}));  // 960 × 640, centred
    EXPECT_TRUE(settings->focused);
    EXPECT_NO_THROW(create_settings_window(app, std::nullopt));
    // The repeated request named no section, and the open window keeps the route it was built
    // with.
    EXPECT_EQ(sim.window("settings")->builder.route, "/settings/hotkey");
}

TEST(Dialogs, OpenCentredAndOnce) {
    for (const auto& [label, create] :
         std::vector<std::pair<std::string, void (*)(const fw::AppHandle&)>>{
             {"update", create_update_window}, {"hotkey_conflict", create_hotkey_conflict_window}}) {
        tavrel_test::SimHarness sim;
        const auto app = build_app(sim);
        create(app);
        create(app);
        sim.settle();
        EXPECT_EQ(sim.labels(), std::vector<std::string>{label});
        EXPECT_EQ(sim.window(label)->rect(), (fw::Rect{760, 290, 1160, 790})) << label;
    }
}

TEST(ToolbarWindow, PlacedFromTheOriginOfTheDesktop) {
    struct Case {
        std::string name;
        fw::Monitor monitor;
        fw::Rect expected;
    };
    const std::vector<Case> cases = {
        {"1920 × 1080 at the origin", screen(0, 0, 1920, 1080), {1620, 780, 1700, 860}},
        {"scale 2: 80 logical are 160 physical", screen(0, 0, 3840, 2160, 2.0), {3540, 1860, 3700, 2020}},
        {"a monitor away from the origin: its position is not added",
         screen(100, 50, 1920, 1080),
         {1620, 780, 1700, 860}},
    };
    for (const auto& c : cases) {
        tavrel_test::SimHarness sim;
        sim.monitors({c.monitor});
        const auto app = build_app(sim);
        create_toolbar_window(app);
        sim.settle();
        const auto toolbar = sim.window("toolbar");
        EXPECT_EQ(toolbar->rect(), c.expected) << c.name;
        EXPECT_EQ(sim.desktop().window_long(toolbar->hwnd, fw::GWL_EXSTYLE) & fw::WS_EX_LAYERED,
                  fw::WS_EX_LAYERED)
            << c.name;
    }
}

TEST(ToolbarWindow, KeepsOtherExtendedStyleBits) {
    tavrel_test::SimHarness sim;
    const auto app = build_app(sim);
    create_toolbar_window(app);
    sim.settle();
    const auto set = calls_named(sim.desktop(), "SetWindowLong", sim.window("toolbar")->hwnd);
    ASSERT_EQ(set.size(), 1U);
    EXPECT_EQ(set[0]["index"], fw::GWL_EXSTYLE);
    EXPECT_EQ(set[0]["value"], fw::WS_EX_LAYERED);
}

// The guard acts on the managed `ToolbarState`, which `build_app` supplies with its default
// values.
TEST(ToolbarWindow, StartsTheGuard) {
    tavrel_test::SimHarness sim;
    const auto app = build_app(sim);  // `visible` starts off: the guard hides the toolbar
    create_toolbar_window(app);
    // One millisecond short of the guard's first action, which comes 1000 ms after the creation;
    // the toolbar is still shown until then.
    sim.advance(999);
    EXPECT_TRUE(sim.window("toolbar")->visible);
    sim.advance(1);
    EXPECT_FALSE(sim.window("toolbar")->visible);
}

// Without a monitor there is nothing to place against, so the creator also leaves out the steps
// that follow the placement: the layered style and the guard.
TEST(ToolbarWindow, WithoutAMonitorItStaysUnplacedAndUnguarded) {
    tavrel_test::SimHarness sim;
    sim.monitors({});
    const auto app = build_app(sim);
    create_toolbar_window(app);
    // Three times the 1000 ms after which a running guard would have hidden the toolbar.
    sim.advance(3000);
    const auto toolbar = sim.window("toolbar");
    // The side is still 80 × 80 with no scale factor applied, at the default position (0, 0).
    EXPECT_EQ(toolbar->size, (fw::PhysicalSize{80, 80}));
    EXPECT_EQ(toolbar->position, (fw::PhysicalPosition{0, 0}));
    EXPECT_TRUE(calls_named(sim.desktop(), "SetWindowLong", toolbar->hwnd).empty());
    EXPECT_TRUE(toolbar->visible);  // no guard hid it
}

// The requested position is multiplied by the text scale factor, while the size is used as given.
TEST(ToolbarMoreWindow, PositionCorrectedForTheTextScale) {
    using Mode = fw::sim::TextScale::Mode;
    struct Case {
        fw::sim::TextScale scale;
        fw::PhysicalPosition expected;
    };
    // With a factor of 1.5, (100, 50) becomes (150, 75). The last row carries the same factor but
    // marks it unavailable, so the position is not corrected.
    const std::vector<Case> cases = {
        {{Mode::Factor, 1.0}, {100, 50}},
        {{Mode::Factor, 1.5}, {150, 75}},
        {{Mode::Unavailable, 1.5}, {100, 50}},
    };
    for (const auto& c : cases) {
        tavrel_test::SimHarness sim;
        const auto app = build_app(sim);
        sim.desktop().set_text_scale(c.scale);
        create_toolbar_more_window(app, false, "tool=arrow", 76, 90, 100, 50);
        sim.settle();
        const auto more = sim.window("toolbar_more");
        EXPECT_EQ(more->position, c.expected) << c.scale.factor;
        EXPECT_EQ(more->size, (fw::PhysicalSize{76, 90}));
    }
}

// The second request differs in protection, query, width and position, so taking over one of them
// would show in the checks.
TEST(ToolbarMoreWindow, ASecondRequestChangesNothing) {
    tavrel_test::SimHarness sim;
    const auto app = build_app(sim);
    create_toolbar_more_window(app, false, "tool=arrow", 76, 90, 100, 50);
    create_toolbar_more_window(app, true, "tool=text", 200, 90, 400, 300);
    sim.settle();
    const auto more = sim.window("toolbar_more");
    EXPECT_EQ(more->builder.route, "/toolbar/more?tool=arrow");
    // The first request's values: 100 + 76 = 176 for the right edge and 50 + 90 = 140 for the
    // bottom.
    EXPECT_EQ(more->rect(), (fw::Rect{100, 50, 176, 140}));
    EXPECT_FALSE(more->content_protected);
}

TEST(CursorWindow, ClickThroughAndSized) {
    tavrel_test::SimHarness sim;
    // The factor of 1.5 makes the scaling visible: the side of 450 physical pixels is 300 logical.
    sim.monitors({screen(0, 0, 2880, 1620, 1.5)});
    const auto app = build_app(sim);
    create_cursor_window(app);
    sim.settle();
    const auto cursor = sim.window("cursor");
    // Mouse input has to pass through this window to whatever lies beneath it.
    EXPECT_TRUE(cursor->click_through);
    EXPECT_EQ(cursor->size, (fw::PhysicalSize{450, 450}));
    EXPECT_FALSE(cursor->closable);  // the follower reads this flag as its skin-change mark
}

TEST(CanvasWindow, CoversItsMonitorAndEndsHidden) {
    struct Case {
        std::string name;
        std::vector<fw::Monitor> monitors;
        fw::Rect expected;
    };
    const std::vector<Case> cases = {
        {"one monitor", {screen(0, 0, 1920, 1080)}, {0, 0, 1920, 1080}},
        {"scaled primary", {screen(0, 0, 2560, 1440, 1.5)}, {0, 0, 2560, 1440}},
        {"a second monitor to the left",
         {screen(0, 0, 1920, 1080), screen(-2560, -200, 2560, 1440)},
         {0, 0, 1920, 1080}},
        {"no monitor: default size at (0, 0)", {}, {0, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        tavrel_test::SimHarness sim;
        sim.monitors(c.monitors);
        const auto app = build_app(sim);
        create_canvas_window(app);
        sim.settle();
        const auto canvas = sim.window("canvas");
        EXPECT_TRUE(canvas->builder.visible) << c.name;  // visible while it is created
        EXPECT_FALSE(canvas->visible) << c.name;
        EXPECT_EQ(canvas->rect(), c.expected) << c.name;
        const std::vector<fw::sim::SetWindowPosCall> hide = {
            {canvas->hwnd, fw::HWND_NOTOPMOST, 0, 0, 0, 0, 0x83}};
        EXPECT_EQ(sim.desktop().set_window_pos_calls(canvas->hwnd), hide) << c.name;
    }
}

TEST(ContextMenuWindow, PlacedUpAndLeftOfTheClick) {
    tavrel_test::SimHarness sim;
    const auto app = build_app(sim);
    // The second label contains double quotes, which must come out escaped in the script for it to
    // stay valid.
    const records::ContextMenuPayload payload{
        500, 300, {{"settings", "打开设置"}, {"toolbar_invisible", "隐藏\"悬浮\""}}};
    context_menu::create_context_menu_window(app, false, payload);
    sim.settle();
    const auto menu = sim.window("context_menu");
    // The corner is the click less 12 on both axes; the size is 104 × 140, as 592 − 488 = 104 and
    // 428 − 288 = 140.
    EXPECT_EQ(menu->rect(), (fw::Rect{488, 288, 592, 428}));
    EXPECT_EQ(sim.scripts("context_menu").front(),
              R"(window.context_menu_items = [{"id":"settings","label":"打开设置"},)"
              R"({"id":"toolbar_invisible","label":"隐藏\"悬浮\""}])");
    // A request while the menu is open, with another position and no items, neither moves the
    // window nor adds a second script.
    context_menu::create_context_menu_window(app, true, {10, 10, {}});
    sim.settle();
    EXPECT_EQ(sim.window("context_menu")->rect(), (fw::Rect{488, 288, 592, 428}));
    EXPECT_EQ(sim.scripts("context_menu").size(), 1U);
}

// The same function opens and closes, depending on whether the window exists. The third call shows
// that closing leaves nothing behind that would stop a new one.
TEST(CountdownWindow, TogglesOpenAndClosed) {
    tavrel_test::SimHarness sim;
    const auto app = build_app(sim);
    toggle_countdown_window(app);
    sim.settle();
    ASSERT_TRUE(sim.window("countdown"));
    EXPECT_EQ(sim.window("countdown")->rect(), (fw::Rect{480, 220, 1440, 860}));
    toggle_countdown_window(app);
    // The close has to be carried out before the next toggle, which would otherwise still meet the
    // old window.
    sim.settle();
    EXPECT_FALSE(sim.window("countdown"));
    toggle_countdown_window(app);
    sim.settle();
    EXPECT_TRUE(sim.window("countdown"));
}

}  // namespace
}  // namespace tavrel_desktop::window
