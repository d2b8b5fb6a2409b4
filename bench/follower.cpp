// One pass of the pointer overlay's follower with a skin shown, on the simulated desktop
// (so the figure is our own work: look-ups, queries, the pointer and class tests, the
// window searches and the placement).
#include <benchmark/benchmark.h>

#include "mouse/mouse_state.h"
#include "sim_harness.h"
#include "window/cursor_follower.h"

namespace {

using namespace tavrel_desktop;

void follower_pass(benchmark::State& state) {
    tavrel_test::SimHarness harness;
    const auto mouse_state = mouse::MouseState::make();
    *mouse_state->skin->lock() = {true, true, 2000.0, 400.0, 200.0, "top-right"};
    const fw::AppHandle app = harness.build([&](fw::AppBuilder& b) { b.manage(mouse_state); });
    fw::WindowBuilder builder;
    builder.label = "cursor";
    builder.closable = false;
    builder.inner_size = fw::LogicalSize{300, 300};
    builder.focused = false;
    app.build_window(builder);
    harness.pointer(1000, 500);
    harness.settle();
    int64_t passes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window::follow_cursor_once(app));
        if (++passes % 1024 == 0) {
            state.PauseTiming();
            harness.desktop().clear_calls();  // the simulated desktop records every call
            state.ResumeTiming();
        }
    }
}

BENCHMARK(follower_pass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
