// Start-up in its fixed order, the setup hook, the failure hook and the run-event callback.
#include "main/startup.h"

#include <string_view>
#include <variant>

#include "build_settings.h"
#include "command/dispatch.h"
#include "config/app_config.h"
#include "fw/autostart.h"
#include "fw/log.h"
#include "fw/plugins.h"
#include "fw/updater.h"
#include "hotkey/hotkey.h"
#include "hotkey/store.h"
#include "mouse/mouse_events.h"
#include "mouse/mouse_state.h"
#include "state/toolbar_state.h"
#include "tray/show_settings.h"
#include "tray/tray.h"
#include "window/canvas.h"
#include "window/countdown.h"
#include "window/overlays.h"
#include "window/window.h"

namespace tavrel_desktop {

namespace {

constexpr std::string_view target = "tavrel_desktop";

/// The source file as written in the tree, not as the build saw it.
std::string_view source_relative(std::string_view file) {
    std::string_view root = build::source_dir;
    if (file.starts_with(root) && file.size() > root.size() && file[root.size()] == '/')
        return file.substr(root.size() + 1);
    return file;
}

}  // namespace

void configure_app(fw::AppBuilder& builder) {
    builder.plugin(fw::autostart_plugin());
    builder.plugin(fw::single_instance_plugin(on_second_instance));
    builder.plugin(fw::log_plugin(fw::log::Level::Info, {fw::LogTarget::LogDir, fw::LogTarget::Stdout}));
    builder.plugin(fw::store_plugin());
    builder.plugin(fw::process_plugin(tray::prepare_quit));
    builder.invoke_handler(command::invoke_handler);
    fw::TrayIcon tray;
    tray.tooltip = build::product_name;
    tray.icon_path = app_config().tray_icon;
    tray.menu = tray::build_tray_menu();
    builder.tray(tray);
    builder.on_tray_event(tray::handle_tray_event);
    builder.on_window_event(window::handle_window_event);
    builder.manage(mouse::MouseState::make());
    builder.manage(std::make_shared<state::ToolbarState>());
    builder.setup(setup);
    builder.updater(fw::updater_plugin());
}

namespace {

/// A build that failed: its failure goes to the hook; anything that is not a failure is
/// reported here as running the application having failed.
int fatal_build_failure() {
    try {
        throw;
    } catch (const fw::Failure&) {
        fw::report_failure(std::current_exception());
    } catch (const std::exception& error) {
        fw::run_guarded(
            [&] { fw::fail(std::string("running the application failed: ") + error.what()); });
    } catch (...) {
        fw::run_guarded([] { fw::fail("running the application failed"); });
    }
    return 101;
}

void first_start_actions(const fw::AppHandle& app) {
    try {
        app.open_url(help_document_url());
    } catch (const fw::Failure&) {
        // Opening the help document is a courtesy; its failure is ignored.
    }
    try {
        app.autostart().enable();
    } catch (const fw::Failure&) {
        // Starting at login stays as it was; the settings page offers it again.
    }
    window::create_settings_window(app, std::nullopt);
}

}  // namespace

int run_app(std::unique_ptr<fw::Backend> backend) {
    fw::AppBuilder builder;
    configure_app(builder);
    std::optional<fw::App> app;
    try {
        app.emplace(builder.build(app_config(), std::move(backend)));
    } catch (const fw::ProcessExit&) {
        throw;
    } catch (...) {
        return fatal_build_failure();
    }
    return app->run(on_run_event);
}

void setup(fw::AppHandle& app) {
    fw::set_failure_hook(panic_hook);
    hotkey::hotkey_store_init(app);
    if (!hotkey::register_all_hotkeys(app)) window::create_hotkey_conflict_window(app);
    window::create_cursor_window(app);
    window::create_toolbar_window(app);
    window::create_canvas_window(app);
    if (check_first_start(app)) first_start_actions(app);
    // The hook stays installed until the process ends; a refusal leaves the overlay
    // without button images, nothing more.
    app.install_mouse_hook([app](const fw::MouseEvent& event) { mouse::on_mouse_event(app, event); });
    fw::log::info(target, "启动成功");
    // Made once the start-up pages have loaded.
    window::make_overlays_ahead(app);
    window::make_countdown_ahead(app);
    window::make_toolbar_more_ahead(app);
}

void panic_hook(const fw::FailureRecord& record) {
    fw::log::error(target, "panic occurred at " + std::string(source_relative(record.file)) + ":" +
                               std::to_string(record.line) + ":" + std::to_string(record.column));
}

std::string update_available_text(const fw::UpdateAvailable& update) {
    std::string date = update.date ? "Some(" + *update.date + ")" : "None";
    return "update available " + update.notes + " " + date + " " + update.version;
}

void on_run_event(const fw::AppHandle& app, const fw::RunEvent& event) {
    if (const auto* update = std::get_if<fw::UpdateAvailable>(&event)) {
        fw::log::info(target, update_available_text(*update));
        window::show_update_window(app);
    }
}

void on_second_instance(const fw::AppHandle& app, const std::vector<std::string>&, const std::string&) {
    tray::show_settings_window(app);
}

}  // namespace tavrel_desktop
