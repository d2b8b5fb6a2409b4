#pragma once
// The framework's plugins: logger, JSON key-value store, start at login, single instance.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/app.h"
#include "fw/json_store.h"
#include "fw/log.h"
#include "fw/plugin.h"

namespace fw {

enum class LogTarget { LogDir, Stdout };

/// Configures the logger at start: `level`, and the targets in the order given. The log
/// folder target writes the product name + ".log" in the application's log folder.
std::unique_ptr<Plugin> log_plugin(log::Level level, std::vector<LogTarget> targets);

/// The JSON key-value store plugin: stores are bound by file name in the application's
/// roaming folder (see bind_store).
std::unique_ptr<Plugin> store_plugin();

/// A store bound to `name` in the application's roaming folder; binding removes the
/// temporary files that interrupted saves of that file left there (stores are bound at
/// start, once this copy is the only one). Failure when the store plugin is not registered.
JsonStore bind_store(const AppHandle& app, const std::string& name,
                     JsonStore::Json defaults = JsonStore::Json::object());

/// Offers the pages `plugin:autostart|is_enabled`, `|enable` and `|disable`, acting on
/// the application's start-at-login facility.
std::unique_ptr<Plugin> autostart_plugin();

/// Called on the main thread of the first copy with a later copy's arguments (the first
/// being the program as started) and its working folder.
using SecondInstanceCallback =
    std::function<void(const AppHandle&, std::vector<std::string> args, std::string cwd)>;

/// Allows one running copy per user. A later copy hands its working folder and arguments
/// to the first one, runs the exit clean-up and exits with code 0 while it is built.
/// `args` are this copy's own arguments (the program first).
std::unique_ptr<Plugin> single_instance_plugin(SecondInstanceCallback callback,
                                               std::vector<std::string> args = {});

}  // namespace fw
