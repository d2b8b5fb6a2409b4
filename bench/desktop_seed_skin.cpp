// Chooses a pointer skin in the program's page storage before the program starts, as the
// presenter's choice in the settings would: the pages' settings record "mouse" with the
// skin's id. The program's canvas page then hands the skin to the host when it loads.
//   HOME=<the program's home> bench_desktop_seed_skin SKIN
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "config/app_config.h"
#include "fw_gtk/backend.h"
#include "quiet_host.h"

namespace {

class Host final : public tavrel_bench::QuietHost {
public:
    explicit Host(fw::Backend& backend) : backend_(backend) {}
    void page_message(uint64_t, const std::string&, uint64_t) override {
        backend_.post([this] { backend_.stop(0); });
    }

private:
    fw::Backend& backend_;
};

// The storage reaches the disk a moment after the call: the page reports after a pause.
std::string seed_script(const std::string& skin) {
    const std::string record = nlohmann::json{{"skin", skin}}.dump();
    return "localStorage.setItem('mouse', " + nlohmann::json(record).dump() +
           "); setTimeout(() => window.__TAVREL_IPC__.post('{}'), 1500);";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_desktop_seed_skin SKIN\n");
        return 2;
    }
    auto backend = fw::gtk::make_backend();
    Host host(*backend);
    backend->attach(host);
    backend->configure(tavrel_desktop::app_config());  // the program's page storage
    fw::WindowBuilder builder;
    builder.label = "seed";
    builder.visible = false;
    builder.initialization_script = seed_script(argv[1]);
    backend->create_window(1, builder, "/seed");
    return backend->run();
}
