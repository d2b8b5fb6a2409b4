// Building the application (tray, plugins, setup hook, updater) and running its loop.
#include "fw/app.h"

#include "fw/app_core.h"
#include "fw/backend.h"
#include "fw/plugin.h"

namespace fw {

AppBuilder::AppBuilder() = default;
// Defined here, where fw/plugin.h is included, because destroying the held unique_ptr<Plugin>
// needs the complete type.
AppBuilder::~AppBuilder() = default;
AppBuilder::AppBuilder(AppBuilder&&) noexcept = default;
AppBuilder& AppBuilder::operator=(AppBuilder&&) noexcept = default;

AppBuilder& AppBuilder::plugin(std::unique_ptr<Plugin> plugin) {
    plugins_.push_back(std::move(plugin));
    return *this;
}

AppBuilder& AppBuilder::invoke_handler(InvokeHandler handler) {
    invoke_handler_ = std::move(handler);
    return *this;
}

AppBuilder& AppBuilder::tray(TrayIcon icon) {
    tray_ = std::move(icon);
    return *this;
}

AppBuilder& AppBuilder::on_tray_event(TrayEventHandler handler) {
    tray_handler_ = std::move(handler);
    return *this;
}

AppBuilder& AppBuilder::on_window_event(WindowEventHandler handler) {
    window_handler_ = std::move(handler);
    return *this;
}

AppBuilder& AppBuilder::setup(SetupHook hook) {
    setup_ = std::move(hook);
    return *this;
}

AppBuilder& AppBuilder::updater(std::unique_ptr<Plugin> updater) {
    updater_ = std::move(updater);
    return *this;
}

// Moves the handlers, states and plugins out of the builder, so a builder serves for one build.
// Handlers and states go into the core first, so that the tray, the plugins and the setup hook
// find them in place.
App AppBuilder::build(const Config& config, std::unique_ptr<Backend> backend) {
    if (!backend) fail("no backend to build the application on");
    auto core = std::make_shared<AppCore>(config, std::move(backend));
    core->set_invoke_handler(std::move(invoke_handler_));
    core->set_tray_handler(std::move(tray_handler_));
    core->set_window_handler(std::move(window_handler_));
    for (auto& state : states_) core->manage(state.type, std::move(state.value));
    AppHandle app(core);
    if (tray_) core->create_tray(*tray_);
    // Two passes: every plugin in the list is handed to the core before the first one starts, so a
    // plugin's start can already look up the others. The raw pointers stay valid because moving a
    // unique_ptr does not move its object.
    std::vector<Plugin*> started;
    for (auto& plugin : plugins_) {
        started.push_back(plugin.get());
        core->add_plugin(std::move(plugin));
    }
    plugins_.clear();
    for (Plugin* plugin : started) plugin->start(app);
    if (setup_) setup_(app);
    // The updater starts last, after the setup hook has returned.
    if (updater_) {
        Plugin* updater = updater_.get();
        core->add_plugin(std::move(updater_));
        updater->start(app);
    }
    return App(core);
}

App::App(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}

AppHandle App::handle() const { return AppHandle(core_); }

int App::run(RunEventHandler on_run_event) {
    core_->set_run_handler(std::move(on_run_event));
    // Queued before the loop starts, so Ready is delivered from inside the loop. The raw pointer
    // is enough, since AppCore::post runs work only while it holds the core.
    core_->post([core = core_.get()] { core->run_event(RunEvent{Ready{}}); });
    int code = core_->backend().run();
    // Once the loop has ended, later run events are dropped, and a last window going away no
    // longer asks the backend to stop.
    core_->set_run_handler(nullptr);
    return code;
}

}  // namespace fw
