#pragma once
// The whole program started on the simulated desktop, for the command bodies.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/app.h"
#include "sim_harness.h"

namespace tavrel_desktop::testing {

struct Program {
    tavrel_test::SimHarness sim;
    fw::AppHandle app;

    /// Starts the program on one 1920 × 1080 monitor (or the monitors given first). Pages
    /// say they are ready as soon as they load, unless `pages_say_ready` is false.
    explicit Program(std::vector<fw::Monitor> monitors = {{"A", {1920, 1080}, {0, 0}, 1.0}},
                     bool pages_say_ready = true)
        : sim(), app(start(sim, std::move(monitors), pages_say_ready)) {}

    /// Calls as the page of `from` does, giving the body time for its pauses.
    tavrel_test::CallResult call(const std::string& name, const fw::Json& args = fw::Json::object(),
                                 const std::string& from = "canvas") {
        const auto id = sim.send(from, name, args);
        sim.advance(250);
        return sim.answer(from, id);
    }
    fw::sim::SimWindow window(const std::string& label) const { return *sim.window(label); }
    bool has(const std::string& label) const { return sim.window(label).has_value(); }
    /// Scripts the host ran in the window after the first `skip` (call answers left out).
    std::vector<std::string> scripts(const std::string& label, std::size_t skip = 0) const;

private:
    static fw::AppHandle start(tavrel_test::SimHarness& sim, std::vector<fw::Monitor> monitors,
                               bool pages_say_ready);
};

}  // namespace tavrel_desktop::testing
