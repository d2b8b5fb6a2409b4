// Calls per second through the command handler to the page's answer, on the simulated
// desktop: pages post calls, the main loop dispatches them, tasks read the arguments and
// answer, the main loop runs the answering scripts. Each batch goes to a fresh window.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "command/args.h"
#include "command/dispatch.h"
#include "mouse/mouse_state.h"
#include "sim_harness.h"
#include "state/toolbar_state.h"

namespace {

/// A window with the framework's defaults.
fw::WindowBuilder window_at(const std::string& label) {
    fw::WindowBuilder builder;
    builder.label = label;
    return builder;
}

using namespace tavrel_desktop;

constexpr uint64_t batch = 250;

/// One batch of `batch` calls sent by `senders` page threads while the main loop runs.
void run_batch(tavrel_test::SimHarness& harness, uint64_t window_id, unsigned senders) {
    std::atomic<unsigned> done{0};
    std::vector<std::thread> pages;
    for (unsigned s = 0; s < senders; ++s) {
        pages.emplace_back([&, s] {
            for (uint64_t id = 1 + s; id <= batch; id += senders) {
                // An argument refusal: answered by the task without any body's work.
                const fw::Json call = {{"id", id}, {"name", "set_cursor_size"}, {"args", {{"size", -1}}}};
                harness.backend().deliver_page_message(window_id, call.dump());
            }
            ++done;
        });
    }
    while (done < senders) harness.settle();
    for (auto& page : pages) page.join();
    harness.settle();
}

void dispatch_calls(benchmark::State& state) {
    const auto senders = static_cast<unsigned>(state.range(0));
    tavrel_test::SimHarness harness;
    harness.build([](fw::AppBuilder& b) {
        b.invoke_handler(command::invoke_handler);
        b.manage(std::make_shared<state::ToolbarState>());
        b.manage(std::make_shared<mouse::MouseState>());
    });
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string label = "page" + std::to_string(round++);
        const fw::Window window = harness.app().build_window(window_at(label));
        harness.settle();
        state.ResumeTiming();
        run_batch(harness, window.id(), senders);
        state.PauseTiming();
        const std::size_t answered = harness.scripts(label).size();
        if (answered < batch) state.SkipWithError("calls went unanswered");
        window.close();
        harness.settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch));
}

/// The layer's own share: reading the keyed arguments of one call of the widest row.
void read_row_arguments(benchmark::State& state) {
    using namespace command::kind;
    const fw::Json args = fw::Json::parse(
        R"({"tools":"pen,arrow,text","width":200,"height":48.5,"x":-1,"y":1e3})");
    constexpr std::string_view name = "open_toolbar_more_window";
    for (auto _ : state) {
        benchmark::DoNotOptimize(command::read_argument<Text>(name, args, "tools"));
        for (const char* key : {"width", "height", "x", "y"}) {
            benchmark::DoNotOptimize(command::read_argument<Number>(name, args, key));
        }
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(read_row_arguments);
BENCHMARK(dispatch_calls)
    ->Arg(1)
    ->Arg(8)
    ->ArgName("page_threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
