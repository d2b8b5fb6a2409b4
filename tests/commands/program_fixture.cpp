#include "program_fixture.h"

namespace tavrel_desktop::testing {

fw::AppHandle Program::start(tavrel_test::SimHarness& sim, std::vector<fw::Monitor> monitors,
                             bool pages_say_ready) {
    sim.monitors(std::move(monitors));
    sim.desktop().set_pages_say_ready(pages_say_ready);
    // A finished first start: no settings window, no help page.
    std::filesystem::create_directories(sim.roaming_dir());
    std::ofstream(sim.roaming_dir() / "config.json") << R"({"is_first_start":false})";
    return sim.start_program();
}

std::vector<std::string> Program::scripts(const std::string& label, std::size_t skip) const {
    // Answers to the page's own calls are not the host's scripts.
    const auto all = sim.scripts(label);
    std::vector<std::string> out;
    for (std::size_t i = skip; i < all.size(); ++i) {
        if (!all[i].starts_with("window.__TAVREL_IPC__.")) out.push_back(all[i]);
    }
    return out;
}

}  // namespace tavrel_desktop::testing
