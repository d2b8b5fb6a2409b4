#pragma once
// Start-up of the host: the application assembled in its fixed order, built, and run.
#include <memory>
#include <string>
#include <vector>

#include "fw/app.h"
#include "fw/backend.h"
#include "fw/failure.h"

namespace tavrel_desktop {

/// Fills a fresh builder, in this order: the plugins, the command handler, the tray, the
/// listeners, the managed state, the setup hook and the updater.
void configure_app(fw::AppBuilder& builder);

/// Assembles, builds and runs the application on `backend`. Returns the exit code (only
/// ever on the simulated desktop; the real one ends the process). A failed build is fatal:
/// it is reported to the failure hook and the code is non-zero.
int run_app(std::unique_ptr<fw::Backend> backend);

/// The setup hook, run once on the main thread while the application is built.
void setup(fw::AppHandle& app);

/// The process-wide failure hook: one ERROR line naming where the failure was raised.
void panic_hook(const fw::FailureRecord& record);

/// The run-event callback: an available update is logged and offered in its window.
void on_run_event(const fw::AppHandle& app, const fw::RunEvent& event);

/// A later copy was started: its arguments and folder are ignored; settings come forward.
void on_second_instance(const fw::AppHandle& app, const std::vector<std::string>& args,
                        const std::string& cwd);

/// The text of the update-available line.
std::string update_available_text(const fw::UpdateAvailable& update);

}  // namespace tavrel_desktop
