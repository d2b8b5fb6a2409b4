#pragma once
// The updater (`plugin:updater|check`, `|download_and_install`) and the restart
// (`plugin:process|restart`). A check runs only when a page asks for it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fw/app.h"
#include "fw/plugin.h"

namespace fw {

struct UpdaterSettings {
    std::string endpoint;              ///< the feed address
    std::string pubkey;                ///< minisign public key file, Base64
    std::filesystem::path executable;  ///< the file an install replaces
};

/// The updater. Without settings it uses the configuration's feed and key and the running
/// executable. A newer version raises UpdateAvailable once per version and run, and on
/// every check the user asked for (`check` with `{"asked": true}`).
std::unique_ptr<Plugin> updater_plugin(std::optional<UpdaterSettings> settings = std::nullopt);

/// `plugin:process|restart`: runs `before_restart` (the host's quit clean-up) on the main
/// thread, then starts the program anew and ends this process.
std::unique_ptr<Plugin> process_plugin(std::function<void(const AppHandle&)> before_restart);

}  // namespace fw
