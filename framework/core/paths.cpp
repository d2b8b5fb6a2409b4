// The XDG mapping of the application's folders.
#include "fw/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "fw/failure.h"

namespace fw {

namespace {

// Works out an application's folders for configuration, data, logs, resources and runtime files.
// from_environment reads the home folder and the XDG variables once and stores the results in a
// PathResolver, whose config, data and log methods only join paths and create nothing. runtime_dir
// differs: without a stored folder it reads the environment on each call, and it may create
// folders.
std::filesystem::path home_folder() {
    // An empty HOME counts as unset. The user database is asked next, and the root folder is the
    // last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
}

/// An XDG variable's folder; relative values are invalid by the XDG rules and ignored.
std::filesystem::path xdg_folder(const char* variable, const std::filesystem::path& fallback) {
    const char* value = std::getenv(variable);
    // "/run/x" is taken, while "run/x" and an empty value, whose first character is the
    // terminator, give the fallback.
    if (value && *value == '/') return value;
    return fallback;
}

/// Under the user's own cache folder: a folder in the shared temporary folder could be
/// made first by another user, and then this user's program could never start.
std::filesystem::path fallback_runtime_dir() {
    return xdg_folder("XDG_CACHE_HOME", home_folder() / ".cache") / "tavrel-runtime";
}

/// Creates the folder with mode 0700 if missing, and insists it is ours and private.
void ensure_private_folder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    // An existing entry is accepted for now, and the checks below decide whether it can be used.
    // The umask can only narrow the 0700.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        fail("cannot create the runtime folder " + folder.string());
    struct stat info {};
    // lstat does not follow a symbolic link, so a link under this name fails the directory test.
    // The mask 077 covers the group and other bits: 0700 passes, while 0750 leaves 050 and is
    // refused.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0)
        fail("the runtime folder " + folder.string() + " is not private to this user");
}

}  // namespace

PathResolver::PathResolver(std::string identifier, std::filesystem::path config_home,
                           std::filesystem::path data_home, std::filesystem::path resource_dir,
                           std::filesystem::path runtime_dir)
    : identifier_(std::move(identifier)),
      config_home_(std::move(config_home)),
      data_home_(std::move(data_home)),
      resource_dir_(std::move(resource_dir)),
      runtime_dir_(std::move(runtime_dir)) {}

std::filesystem::path PathResolver::app_config_dir() const { return config_home_ / identifier_; }

std::filesystem::path PathResolver::app_local_data_dir() const { return data_home_ / identifier_; }

std::filesystem::path PathResolver::app_log_dir() const { return app_config_dir() / "logs"; }

std::optional<std::filesystem::path> PathResolver::resolve_resource(const std::string& relative) const {
    std::filesystem::path wanted(relative);
    // An absolute path has to be refused because joining it with / would discard resource_dir_
    // entirely.
    if (wanted.empty() || wanted.is_absolute()) return std::nullopt;
    // Parts are compared whole, so "a/../b" is refused while "a..b" is allowed.
    for (const auto& part : wanted)
        if (part == "..") return std::nullopt;  // resources never reach outside their folder
    auto full = resource_dir_ / wanted;
    std::error_code error;
    // With the error argument exists does not throw, so a failed lookup counts as a missing
    // resource.
    if (!std::filesystem::exists(full, error)) return std::nullopt;
    return std::filesystem::absolute(full, error);
}

std::filesystem::path PathResolver::runtime_dir() const {
    if (!runtime_dir_.empty()) {
        std::error_code error;
        std::filesystem::create_directories(runtime_dir_, error);
        // owner_all is 0700; it is set on an existing folder too, not just on a new one.
        std::filesystem::permissions(runtime_dir_, std::filesystem::perms::owner_all, error);
        return runtime_dir_;
    }
    // The empty fallback marks a variable that is unset or relative; only then is the private
    // folder under the temporary directory created and checked.
    auto from_environment = xdg_folder("XDG_RUNTIME_DIR", {});
    if (!from_environment.empty()) return from_environment;
    auto folder = fallback_runtime_dir();
    ensure_private_folder(folder);
    return folder;
}

PathResolver PathResolver::from_environment(const std::string& identifier,
                                            const std::filesystem::path& resource_dir) {
    auto home = home_folder();
    // With HOME=/home/u, no XDG variables and the identifier "app", app_config_dir gives
    // /home/u/.config/app and app_log_dir the folder logs inside it.
    return PathResolver(identifier, xdg_folder("XDG_CONFIG_HOME", home / ".config"),
                        xdg_folder("XDG_DATA_HOME", home / ".local" / "share"), resource_dir);
}

}  // namespace fw
