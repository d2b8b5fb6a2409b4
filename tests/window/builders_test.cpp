// Every creator's builder settings, route, text-scale zoom and frame extension.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "context_menu/context_menu.h"
#include "window/countdown.h"
#include "window/window.h"

namespace tavrel_desktop::window {
namespace {

using testing::build_app;
using testing::calls_named;
using testing::describe;

const std::string title = "Tavrel鼠标助手";
const std::string menu_script = R"(window.context_menu_items = [{"id":"settings","label":"打开设置"}])";

// One row of the table that the four tests below share. The label both finds the window after
// creation and names the row in a failure message.
struct Creator {
    std::string label;
    // Creators that take the handle alone are stored directly; those with more arguments are
    // wrapped in a lambda that fixes them.
    std::function<void(const fw::AppHandle&)> create;
    std::string settings;  ///< as `describe` writes them
    bool framed;           ///< gets the frame extension
};

// A click at (500, 300). The expected builder position is 488,288, so the menu opens 12 to the
// left of the click and 12 above it.
const records::ContextMenuPayload menu_payload{500, 300, {{"settings", "打开设置"}}};

const std::vector<Creator> creators = {
    {"settings", [](const auto& app) { create_settings_window(app, std::nullopt); },
     "route=/settings title=" + title +
         " resizable=0 closable=1 skip_taskbar=0 transparent=1 decorations=0 on_top=0"
         " visible=1 focused=1 protected=0 first_click=1 center=0 position=- size=- min=-"
         " script=-",
     true},
    {"update", create_update_window,
     "route=/update title=" + title +
         " resizable=0 closable=1 skip_taskbar=0 transparent=1 decorations=0 on_top=1"
         " visible=1 focused=1 protected=0 first_click=1 center=0 position=- size=400x500"
         " min=- script=-",
     true},
    {"hotkey_conflict", create_hotkey_conflict_window,
     "route=/hotkey_conflict title=" + title +
         " resizable=0 closable=1 skip_taskbar=0 transparent=1 decorations=0 on_top=1"
         " visible=1 focused=1 protected=0 first_click=1 center=0 position=- size=400x500"
         " min=- script=-",
     true},
    {"toolbar", create_toolbar_window,
     "route=/toolbar title=" + title +
         " resizable=0 closable=0 skip_taskbar=1 transparent=1 decorations=0 on_top=1"
         " visible=1 focused=1 protected=0 first_click=1 center=0 position=- size=- min=-"
         " script=-",
     true},
    {"toolbar_more",
     [](const auto& app) {
         create_toolbar_more_window(app, true, "tool=arrow&tool=text", 128, 90, 100, 50);
     },
     "route=/toolbar/more?tool=arrow&tool=text title=" + title +
         " resizable=0 closable=0 skip_taskbar=1 transparent=1 decorations=0 on_top=1"
         " visible=1 focused=1 protected=1 first_click=1 center=0 position=- size=- min=-"
         " script=-",
     true},
    {"cursor", create_cursor_window,
     "route=/cursor title=- resizable=0 closable=0 skip_taskbar=1 transparent=1"
     " decorations=0 on_top=1 visible=1 focused=1 protected=0 first_click=0 center=0"
     " position=- size=- min=- script=-",
     true},
    {"canvas", create_canvas_window,
     "route=/canvas title=- resizable=0 closable=0 skip_taskbar=1 transparent=1"
     " decorations=0 on_top=0 visible=1 focused=1 protected=0 first_click=1 center=0"
     " position=0,0 size=- min=- script=-",
     true},
    {"context_menu",
     [](const auto& app) { context_menu::create_context_menu_window(app, true, menu_payload); },
     "route=/context_menu title=- resizable=0 closable=1 skip_taskbar=1 transparent=1"
     " decorations=0 on_top=1 visible=1 focused=1 protected=1 first_click=1 center=0"
     " position=488,288 size=- min=- script=" +
         menu_script,
     false},
    {"countdown", toggle_countdown_window,
     "route=/countdown title=- resizable=1 closable=1 skip_taskbar=0 transparent=1"
     " decorations=0 on_top=1 visible=1 focused=1 protected=0 first_click=0 center=1"
     " position=- size=960x640 min=100x100 script=-",
     false},
};

/// The settings window opens only beside a canvas; every other creator needs none.
fw::AppHandle prepared(tavrel_test::SimHarness& sim, const Creator& creator) {
    // The canvas is added for the settings row alone, so in the other rows the creator under test
    // makes the first window.
    const auto app = build_app(sim);
    if (creator.label == "settings") create_canvas_window(app);
    return app;
}

// Compares what each creator hands to the builder, before the steps that follow the build change
// the window.
TEST(Creators, BuildWithTheirSettingsAndRoute) {
    for (const auto& creator : creators) {
        // A new harness for each row keeps windows and recorded calls of one creator out of the
        // next one's checks.
        tavrel_test::SimHarness sim;
        const auto app = prepared(sim, creator);
        creator.create(app);
        sim.settle();
        const auto window = sim.window(creator.label);
        ASSERT_TRUE(window) << creator.label;
        // Reads the stored builder and not the live window: the canvas row expects visible=1
        // although that window ends hidden.
        EXPECT_EQ(describe(window->builder), creator.settings) << creator.label;
    }
}

TEST(Creators, ExtendTheFrameExceptMenuAndCountdown) {
    for (const auto& creator : creators) {
        tavrel_test::SimHarness sim;
        const auto app = prepared(sim, creator);
        creator.create(app);
        sim.settle();
        const auto calls = calls_named(sim.desktop(), "DwmExtendFrameIntoClientArea",
                                       sim.window(creator.label)->hwnd);
        if (!creator.framed) {
            EXPECT_TRUE(calls.empty()) << creator.label;
            continue;
        }
        ASSERT_EQ(calls.size(), 1U) << creator.label;
        EXPECT_EQ(calls[0]["margins"], nlohmann::ordered_json({0, 0, 0, 0})) << creator.label;
    }
}

// The zoom is the reciprocal of the text scale, so that the two cancel out: a factor of 1.25 gives
// 1 / 1.25 = 0.8.
TEST(Creators, ZoomAgainstTheTextScale) {
    struct Scale {
        fw::sim::TextScale setting;
        double zoom;
    };
    // The last row pairs an unavailable setting with a factor of 2.0. The expected zoom is 1.0 and
    // not 0.5, which shows that the factor is ignored in that mode.
    const std::vector<Scale> scales = {
        {{fw::sim::TextScale::Mode::Factor, 1.25}, 0.8},
        {{fw::sim::TextScale::Mode::Factor, 1.5}, 1.0 / 1.5},
        {{fw::sim::TextScale::Mode::Factor, 1.0}, 1.0},
        {{fw::sim::TextScale::Mode::Unavailable, 2.0}, 1.0},
    };
    for (const auto& scale : scales) {
        for (const auto& creator : creators) {
            tavrel_test::SimHarness sim;
            const auto app = prepared(sim, creator);
            // Set before the creator runs, since the creator applies the zoom while it builds the
            // window.
            sim.desktop().set_text_scale(scale.setting);
            creator.create(app);
            sim.settle();
            EXPECT_DOUBLE_EQ(sim.window(creator.label)->zoom, scale.zoom)
                << creator.label << " at " << scale.setting.factor;
        }
    }
}

TEST(Creators, AnUnreadableTextScaleStopsTheCreator) {
    for (const auto& creator : creators) {
        tavrel_test::SimHarness sim;
        const auto app = prepared(sim, creator);
        sim.desktop().set_text_scale({fw::sim::TextScale::Mode::Unreadable, 1.0});
        EXPECT_THROW(creator.create(app), fw::Failure) << creator.label;
        sim.settle();
        // Built, but the steps after the zoom were never made.
        ASSERT_TRUE(sim.window(creator.label)) << creator.label;
        EXPECT_TRUE(
            calls_named(sim.desktop(), "DwmExtendFrameIntoClientArea", sim.window(creator.label)->hwnd)
                .empty())
            << creator.label;
    }
}

}  // namespace
}  // namespace tavrel_desktop::window
