// A page command's round trip in the real program on the real backend: the host's own
// command handler answers `get_mouse_position` (a task that reads the window's scale
// factor and the pointer) while a page calls it CALLS times one after another, each call
// sent when the previous one is answered, as the pages' invoke() does. The time between
// two calls' arrivals at the host is one whole round trip. Needs an X display (run it
// inside scripts/with-desktop) and a home of its own (the program's web data goes there).
// Prints the median and the 99th percentile in microseconds, then ends the process.
//   bench_startup_command_round_trip [CALLS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command/dispatch.h"
#include "config/app_config.h"
#include "fw/app.h"
#include "fw/command.h"
#include "fw_gtk/backend.h"

namespace {

std::string page_script(int calls) {
    return R"JS(
(function () {
  const ipc = window.__TAVREL_IPC__;
  let next = 1;
  const send = () => ipc.post(JSON.stringify({ id: next, name: 'get_mouse_position', args: {} }));
  Object.defineProperty(ipc, 'receive', { get() { return () => { if (next++ < )JS" +
           std::to_string(calls) + R"JS() send(); }; }, set() {} });
  addEventListener('load', () => setTimeout(send, 1000));  // once the page has settled
})();
)JS";
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

class Arrivals {
public:
    explicit Arrivals(int calls) : calls_(calls) {}

    /// True when this was the last call.
    bool arrived() {
        const auto now = std::chrono::steady_clock::now();
        if (count_++ > 0)
            between_us_.push_back(std::chrono::duration<double, std::micro>(now - last_).count());
        last_ = now;
        return count_ == calls_;
    }

    void print() const {
        std::printf("median_us %.1f p99_us %.1f calls %d\n", percentile(between_us_, 0.5),
                    percentile(between_us_, 0.99), count_);
        std::fflush(stdout);
    }

private:
    int calls_;
    int count_ = 0;
    std::vector<double> between_us_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

int main(int argc, char** argv) {
    const int calls = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;
    Arrivals arrivals(calls);
    fw::AppBuilder builder;
    builder.invoke_handler([&](fw::CommandCall&& call) {
        if (call.name != "get_mouse_position") return;
        const bool last = arrivals.arrived();
        tavrel_desktop::command::invoke_handler(std::move(call));
        if (!last) return;
        arrivals.print();
        std::_Exit(0);  // the program's own exit would wait for its web processes
    });
    builder.setup([&](fw::AppHandle& app) {
        fw::WindowBuilder window;
        window.label = "bench";
        window.route = "/bench";
        window.initialization_script = page_script(calls);
        app.build_window(window);
    });
    fw::App app = builder.build(tavrel_desktop::app_config(), fw::gtk::make_backend());
    return app.run({});
}
