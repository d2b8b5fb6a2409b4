// A page command's round trip in WebKitGTK (page → host → page), on the real backend:
// a page makes 1,000 calls one after another, each sent when the previous is answered;
// the host answers each at once, the way the framework does. The time between two calls'
// arrivals at the host is one whole round trip. Needs an X display (run it inside
// scripts/with-desktop). Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "fw/command.h"
#include "fw_gtk/backend.h"
#include "quiet_host.h"

namespace {

constexpr int calls = 1000;

// The page: calls as fast as the answers come, as the pages' invoke() does.
constexpr const char* page_script = R"JS(
(function () {
  const ipc = window.__TAVREL_IPC__;
  let next = 1;
  const send = () => ipc.post(JSON.stringify({ id: next, name: 'ping', args: {} }));
  Object.defineProperty(ipc, 'receive', { get() { return () => { if (next++ < 1000) send(); }; }, set() {} });
  addEventListener('load', () => setTimeout(send, 1000));  // once the page has settled
})();
)JS";

class Host final : public tavrel_bench::QuietHost {
public:
    explicit Host(fw::Backend& backend) : backend_(backend) {}
    std::vector<double> round_trips_us;

    void page_message(uint64_t window, const std::string& text, uint64_t reply) override {
        const auto now = std::chrono::steady_clock::now();
        if (arrivals_++ > 0)
            round_trips_us.push_back(std::chrono::duration<double, std::micro>(now - last_).count());
        last_ = now;
        const auto id = fw::Json::parse(text)["id"].get<uint64_t>();
        backend_.answer(window, fw::PageAnswer{id, reply, true, "null"});
        if (arrivals_ == calls) backend_.post([this] { backend_.stop(0); });
    }

private:
    fw::Backend& backend_;
    int arrivals_ = 0;
    std::chrono::steady_clock::time_point last_;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void PageRoundTrip(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("needs an X display");
    auto backend = fw::gtk::make_backend();
    Host host(*backend);
    backend->attach(host);
    fw::WindowBuilder builder;
    builder.label = "bench";
    builder.initialization_script = page_script;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        backend->create_window(1, builder, "/bench");
        backend->run();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_us"] = percentile(host.round_trips_us, 0.5);
    state.counters["p99_us"] = percentile(host.round_trips_us, 0.99);
    state.counters["calls"] = static_cast<double>(host.round_trips_us.size() + 1);
}

BENCHMARK(PageRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
