#pragma once
// Where the application's files live.
#include <filesystem>
#include <optional>
#include <string>

namespace fw {

class PathResolver {
public:
    /// `home` is the user's home folder; the desktop folders follow XDG
    /// ($XDG_CONFIG_HOME, $XDG_DATA_HOME, each defaulting under home).
    /// `runtime_dir` holds the single-instance lock and socket; empty: $XDG_RUNTIME_DIR,
    /// or when that is unset `tavrel-runtime` with mode 0700 in the user's cache folder
    /// ($XDG_CACHE_HOME, default ~/.cache; see runtime_dir()).
    PathResolver(std::string identifier, std::filesystem::path config_home,
                 std::filesystem::path data_home, std::filesystem::path resource_dir,
                 std::filesystem::path runtime_dir = {});

    /// Per-user roaming data folder of the application (config home / identifier).
    std::filesystem::path app_config_dir() const;
    /// Per-user local data folder of the application (data home / identifier).
    std::filesystem::path app_local_data_dir() const;
    /// The log folder: `logs` beside the roaming files.
    std::filesystem::path app_log_dir() const;
    /// The absolute path of an installed resource, or none when it does not exist.
    std::optional<std::filesystem::path> resolve_resource(const std::string& relative) const;
    const std::filesystem::path& resource_dir() const { return resource_dir_; }
    /// The desktop's per-user configuration folder ($XDG_CONFIG_HOME); autostart entries
    /// live in its `autostart` folder.
    const std::filesystem::path& config_home() const { return config_home_; }
    /// The per-user folder for sockets and locks, created with mode 0700 when missing.
    /// Failure when it cannot be made or is not the user's own private folder.
    std::filesystem::path runtime_dir() const;

    /// The resolver of the real desktop, from the environment's standard folders.
    static PathResolver from_environment(const std::string& identifier,
                                         const std::filesystem::path& resource_dir);

private:
    std::string identifier_;
    std::filesystem::path config_home_, data_home_, resource_dir_, runtime_dir_;
};

}  // namespace fw
