// The whole program on the simulated desktop: started as its entry point starts it, and a
// second copy started beside it.
#include "build_settings.h"
#include "main/startup.h"
#include "sim_harness.h"

namespace tavrel_test {

fw::AppHandle SimHarness::start_program() {
    if (core_) throw std::logic_error("the program is running already");
    auto backend = std::make_unique<fw::sim::SimBackend>(desktop_);
    auto* sim = backend.get();
    std::shared_ptr<fw::AppCore> core;
    // run() hands the loop back at once; the application is taken while it is alive.
    sim->set_run_hook(
        [&core, sim] { core = dynamic_cast<fw::AppCore&>(*sim->host()).shared_from_this(); });
    int code = tavrel_desktop::run_app(std::move(backend));
    if (!core) throw fw::ProcessExit{code};  // the build failed: the process would end
    sim->set_run_hook({});
    // App::run leaves its handler when the loop returns; the program's loop goes on here.
    core->set_run_handler(tavrel_desktop::on_run_event);
    core_ = std::move(core);
    backend_ = sim;
    settle();
    return app();
}

int SimHarness::second_launch() {
    // Another process: a desktop of its own on the same machine and home folder.
    auto other = std::make_shared<fw::sim::SimDesktop>();
    other->set_home(home_);
    other->set_resource_dir(desktop_->resource_dir());
    other->set_monitors(desktop_->monitors());
    int code = 0;
    try {
        auto backend = std::make_unique<fw::sim::SimBackend>(other);
        backend->set_run_hook([] {});
        code = tavrel_desktop::run_app(std::move(backend));
    } catch (const fw::ProcessExit& exit) {
        code = exit.code;
    }
    if (backend_ != nullptr) backend_->install_globals();
    settle();
    return code;
}

}  // namespace tavrel_test
