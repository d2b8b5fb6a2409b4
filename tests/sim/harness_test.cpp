// A bare application on the simulated desktop, driven through the harness: page calls,
// threads on virtual time, geometry, capture and shortcuts as the host will meet them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fw/command.h"
#include "fw/desktop.h"
#include "fw/shortcuts.h"
#include "sim_harness.h"

namespace {

using std::chrono::milliseconds;
using tavrel_test::SimHarness;

// Builds small applications on the harness and checks that calls, window changes and events arrive
// in the right order and on the right thread. Each test makes a SimHarness, registers its handlers
// while building the app, opens windows with this helper, then acts as the page, the user or the
// system. Queued work and events are let through by settle or advance, and only then are the
// simulated window, the recorded scripts or the handlers' lists compared. Time is virtual, so a
// sleep ends when the test advances the clock. The helper's sizes are logical: 200 × 100 becomes
// 300 × 150 on a monitor of factor 1.5.
fw::WindowBuilder builder(const std::string& label, double x = 0, double y = 0) {
    fw::WindowBuilder b;
    b.label = label;
    b.route = "/" + label;
    b.position = fw::LogicalPosition{x, y};
    b.inner_size = fw::LogicalSize{200, 100};
    return b;
}

/// Answers "echo" at once, "later" from a task, refuses "no", never answers "silent".
void commands(fw::AppBuilder& app) {
    app.invoke_handler([](fw::CommandCall&& call) {
        if (call.name == "echo") {
            call.responder.resolve(call.args);
        } else if (call.name == "later") {
            auto shared = std::make_shared<fw::CommandCall>(std::move(call));
            shared->app.spawn_task([shared] {
                shared->app.clock().sleep_for(milliseconds(30));
                shared->responder.resolve(shared->window.inner_size().width);
            });
        } else if (call.name == "no") {
            call.responder.reject("refused");
        }
    });
}

TEST(Harness, PageCallsAreAnsweredThroughTheBridge) {
    SimHarness h;
    auto app = h.build(commands);
    app.build_window(builder("toolbar"));
    auto ok = h.invoke("toolbar", "echo", {{"a", 1}});
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value, (fw::Json{{"a", 1}}));
    EXPECT_EQ(h.invoke("toolbar", "no").error(), "refused");
    EXPECT_TRUE(h.invoke("toolbar", "silent").pending());
    auto call = h.send("toolbar", "later");
    // The task is still in its 30 ms sleep, as no virtual time has passed.
    EXPECT_TRUE(h.answer("toolbar", call).pending());
    h.advance(milliseconds(30));
    EXPECT_EQ(h.answer("toolbar", call).value, 200);
    // The handler above has no branch for this name and would leave the call pending, so a
    // rejection shows that unknown plugin commands are answered before they reach it.
    EXPECT_EQ(h.invoke("toolbar", "plugin:nothing|x").error(),
              "plugin command plugin:nothing|x not found");
}

TEST(Harness, AWorkerOnVirtualTimeSeesEachMainStep) {
    SimHarness h;
    auto app = h.build();
    auto window = app.build_window(builder("cursor"));
    std::atomic<int> passes{0};
    std::vector<int32_t> seen;
    std::mutex mutex;
    app.spawn_thread([window, &passes, &seen, &mutex] {
        for (int i = 0; i < 10; ++i) {
            window.app().clock().sleep_for(milliseconds(10));
            auto x = window.inner_position().x;                   // a query: waited for
            window.set_position(fw::PhysicalPosition{x + 1, 0});  // a request: queued
            std::lock_guard lock(mutex);
            seen.push_back(x);
            ++passes;
        }
    });
    h.advance(milliseconds(55));
    EXPECT_EQ(passes.load(), 5);
    EXPECT_EQ(h.window("cursor")->position.x, 5);
    h.advance(milliseconds(45));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Harness, LogicalGeometryFollowsEachMonitorsFactor) {
    SimHarness h;
    h.monitors({{"A", {1920, 1080}, {0, 0}, 1.0}, {"B", {2560, 1440}, {-2560, -200}, 1.5}});
    auto app = h.build();
    auto a = app.build_window(builder("a", 100, 100));
    auto b = app.build_window(builder("b", -1000, 0));
    EXPECT_EQ(h.window("a")->size, (fw::PhysicalSize{200, 100}));
    // Logical -1000 × 1.5 = -1500, which lies on B (x from -2560 to -1).
    EXPECT_EQ(h.window("b")->position, (fw::PhysicalPosition{-1500, 0}));
    EXPECT_EQ(h.window("b")->size, (fw::PhysicalSize{300, 150}));
    EXPECT_DOUBLE_EQ(b.scale_factor(), 1.5);
    EXPECT_EQ(b.current_monitor()->name, "B");
    // A logical size uses the factor of the monitor the window is on now: 100 × 1.5 = 150.
    b.set_size(fw::LogicalSize{100, 100});
    EXPECT_EQ(b.inner_size(), (fw::PhysicalSize{150, 150}));
    a.set_position(fw::PhysicalPosition{-600, 10});  // now mostly on B
    EXPECT_DOUBLE_EQ(a.scale_factor(), 1.5);
    EXPECT_EQ(a.available_monitors().size(), 2u);
}

TEST(Harness, CaptureLeavesProtectedWindowsOutWhateverThreadAsked) {
    SimHarness h;
    auto app = h.build();
    auto canvas = app.build_window(builder("canvas"));
    auto toolbar = app.build_window(builder("toolbar", 500, 500));
    std::thread([toolbar] { toolbar.set_content_protected(true); }).join();
    h.settle();
    auto image = h.desktop().capture_monitor(h.desktop().monitors().front());
    using fw::sim::SimDesktop;
    EXPECT_EQ(SimDesktop::pixel(image, 10, 10), SimDesktop::colour_of("canvas"));
    EXPECT_EQ(SimDesktop::pixel(image, 510, 510), SimDesktop::background_at(510, 510));
    toolbar.set_content_protected(false);
    image = h.desktop().capture_monitor(h.desktop().monitors().front());
    EXPECT_EQ(SimDesktop::pixel(image, 510, 510), SimDesktop::colour_of("toolbar"));
}

TEST(Harness, AChordHeldElsewhereIsRefusedAndPressesReachTheMainThread) {
    SimHarness h;
    auto app = h.build();
    // Marks the chord as taken by another program. The refused registration must leave nothing
    // behind: the chord is not listed and a press finds no handler.
    h.desktop().shell().hold_elsewhere(fw::parse_accelerator("Ctrl+2"), true);
    EXPECT_THROW(app.global_shortcut().register_chord("Ctrl+2", [] {}), fw::Failure);
    EXPECT_FALSE(app.global_shortcut().is_registered("Ctrl+2"));
    EXPECT_FALSE(h.press("Ctrl+2"));
    int presses = 0;
    bool on_main = false;
    app.global_shortcut().register_chord("Ctrl+3", [&] {
        ++presses;
        on_main = h.backend().is_main_thread();
    });
    // Registered as "Ctrl+3" and pressed as "ctrl+3": letter case does not matter. The callback
    // has already run when press returns, so the count can be read at once.
    EXPECT_TRUE(h.press("ctrl+3"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(on_main);
}

TEST(Harness, FocusEventsReachTheWindowHandler) {
    SimHarness h;
    std::vector<std::pair<std::string, bool>> focus;
    auto app = h.build([&](fw::AppBuilder& b) {
        b.on_window_event([&](const fw::Window& w, const fw::WindowEvent& e) {
            if (auto* f = std::get_if<fw::FocusChanged>(&e)) focus.emplace_back(w.label(), f->focused);
        });
    });
    auto menu = app.build_window(builder("context_menu"));
    h.settle();
    auto canvas = app.build_window(builder("canvas"));
    h.settle();
    auto hwnd = canvas.hwnd().hwnd;
    h.desktop().set_window_pos(hwnd, fw::HWND_TOPMOST, 0, 0, 0, 0, 0x43);
    h.settle();
    EXPECT_EQ(focus, (std::vector<std::pair<std::string, bool>>{
                         {"context_menu", true}, {"context_menu", false}, {"canvas", true}}));
    menu.close();
    h.settle();
    EXPECT_FALSE(h.window("context_menu"));
    EXPECT_FALSE(app.get_window("context_menu"));
}

TEST(Harness, HookTrayAndCloseEventsArriveWhereTheFrameworkPromises) {
    SimHarness h;
    std::vector<std::string> seen;
    std::thread::id hook_thread;
    auto app = h.build([&](fw::AppBuilder& b) {
        b.on_tray_event([&](const fw::AppHandle&, const fw::TrayEvent& e) {
            if (auto* click = std::get_if<fw::TrayMenuClick>(&e.kind))
                seen.push_back("menu " + click->id);
        });
        b.on_window_event([&](const fw::Window& w, const fw::WindowEvent& e) {
            if (std::holds_alternative<fw::CloseRequested>(e)) seen.push_back("close " + w.label());
        });
    });
    auto cursor = app.build_window(builder("cursor"));
    ASSERT_TRUE(app.install_mouse_hook([&, cursor](const fw::MouseEvent& e) {
        hook_thread = std::this_thread::get_id();
        if (e.kind == fw::MouseEvent::Kind::Press) cursor.eval("window.onMousePress('Left')");
    }));
    h.mouse({fw::MouseEvent::Kind::Press, fw::MouseButton::Left});
    EXPECT_NE(hook_thread, std::this_thread::get_id());
    EXPECT_EQ(h.scripts("cursor"), (std::vector<std::string>{"window.onMousePress('Left')"}));
    h.tray("menu", "quit");
    h.desktop().update_window(cursor.id(), [](fw::sim::SimWindow& w) { w.closable = false; });
    h.user_close("cursor");
    EXPECT_TRUE(h.window("cursor"));
    h.desktop().update_window(cursor.id(), [](fw::sim::SimWindow& w) { w.closable = true; });
    h.user_close("cursor");
    EXPECT_FALSE(h.window("cursor"));
    EXPECT_EQ(seen, (std::vector<std::string>{"menu quit", "close cursor", "close cursor"}));
    EXPECT_EQ(h.scripts("cursor").size(), 1u);  // a closed window's scripts stay readable
}

TEST(Harness, MovingToAMonitorOfAnotherFactorRaisesScaleFactorChanged) {
    SimHarness h;
    h.monitors({{"A", {1920, 1080}, {0, 0}, 1.0}, {"B", {1920, 1080}, {1920, 0}, 2.0}});
    std::vector<double> scales;
    auto app = h.build([&](fw::AppBuilder& b) {
        b.on_window_event([&](const fw::Window&, const fw::WindowEvent& e) {
            if (auto* s = std::get_if<fw::ScaleFactorChanged>(&e)) scales.push_back(s->scale_factor);
        });
    });
    auto w = app.build_window(builder("canvas"));
    w.set_position(fw::PhysicalPosition{2000, 0});
    h.settle();
    h.desktop().set_window_pos(w.hwnd().hwnd, 0, 10, 0, 0, 0, fw::SWP_NOSIZE | fw::SWP_NOACTIVATE);
    h.settle();
    EXPECT_EQ(scales, (std::vector<double>{2.0, 1.0}));
}

}  // namespace
