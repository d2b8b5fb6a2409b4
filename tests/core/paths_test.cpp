// The XDG mapping of the application's folders and the start-at-login entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "fw/failure.h"
#include "fw/paths.h"
#include "fw/xdg_autostart.h"
#include "test_app.h"

namespace fw::testing {
namespace {

/// Sets an environment variable (or unsets it for null) for the test's duration.
class EnvVar {
public:
    // These tests check how folders are derived from the environment, how resource names are
    // confined to their folder, and what the start-at-login entry contains. EnvVar changes a
    // variable for one scope and then puts back what was there. Objects are destroyed in reverse
    // order, so two for the same variable, as in the runtime folder test, unwind correctly. The
    // environment belongs to the whole process, so a value left behind would reach later tests.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because getenv's pointer may not survive
        // setenv.
        if (const char* old = std::getenv(name)) saved_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty saved_ means the variable was not set, so it is removed and not set to an empty
    // text.
    ~EnvVar() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the literals used here do.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Paths, FollowXdgWithDefaultsUnderHome) {
    EnvVar home("HOME", "/home/u");
    EnvVar config("XDG_CONFIG_HOME", nullptr);
    // A relative path in an XDG variable is ignored, so the default under HOME applies.
    EnvVar data("XDG_DATA_HOME", "relative/ignored");
    auto paths = PathResolver::from_environment("com.tavrelapp.desktop", "/opt/r");
    EXPECT_EQ(paths.app_config_dir(), "/home/u/.config/com.tavrelapp.desktop");
    EXPECT_EQ(paths.app_local_data_dir(), "/home/u/.local/share/com.tavrelapp.desktop");
    EXPECT_EQ(paths.app_log_dir(), "/home/u/.config/com.tavrelapp.desktop/logs");
    EXPECT_EQ(paths.config_home(), "/home/u/.config");
}

TEST(Paths, XdgVariablesWin) {
    EnvVar config("XDG_CONFIG_HOME", "/x/conf");
    EnvVar data("XDG_DATA_HOME", "/x/data");
    auto paths = PathResolver::from_environment("id", "/opt/r");
    EXPECT_EQ(paths.app_config_dir(), "/x/conf/id");
    EXPECT_EQ(paths.app_local_data_dir(), "/x/data/id");
}

TEST(Paths, RuntimeFolderFallsBackToAPrivateFolderInTheUsersCache) {
    TempDir home, shared;
    EnvVar runtime("XDG_RUNTIME_DIR", nullptr);
    EnvVar cache("XDG_CACHE_HOME", nullptr);
    EnvVar user("HOME", home.path().c_str());
    EnvVar temp("TMPDIR", shared.path().c_str());
    // What another user could make first in the shared temporary folder.
    const auto taken = shared.path() / ("tavrel-runtime-" + std::to_string(::getuid()));
    // The folder exists in advance with full access for everyone, and the result must not be this
    // one.
    std::filesystem::create_directory(taken);
    std::filesystem::permissions(taken, std::filesystem::perms::all);
    auto folder = PathResolver::from_environment("id", "/opt/r").runtime_dir();
    EXPECT_EQ(folder, home.path() / ".cache" / "tavrel-runtime");
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    // A second cache location, not created beforehand, shows that XDG_CACHE_HOME replaces
    // HOME/.cache.
    EnvVar own_cache("XDG_CACHE_HOME", (home.path() / "c").c_str());
    EXPECT_EQ(PathResolver::from_environment("id", "/opt/r").runtime_dir(),
              home.path() / "c" / "tavrel-runtime");
    // One extra bit for others turns 0700 into 0704, and the folder is then refused with a
    // Failure, not repaired.
    std::filesystem::permissions(home.path() / "c" / "tavrel-runtime",
                                 std::filesystem::perms::others_read, std::filesystem::perm_options::add);
    EXPECT_THROW(PathResolver::from_environment("id", "/opt/r").runtime_dir(), Failure);
    EnvVar set("XDG_RUNTIME_DIR", "/run/user/42");
    // The variable wins even though the fallback folder would still be refused.
    EXPECT_EQ(PathResolver::from_environment("id", "/opt/r").runtime_dir(), "/run/user/42");
}

TEST(Paths, ResourcesResolveOnlyInsideTheirFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "resources");
    std::ofstream(dir.path() / "resources" / "nocursor.cur") << "x";
    // This file exists, so the refusals below come from where it lies and not from its absence.
    std::ofstream(dir.path() / "secret") << "x";
    PathResolver paths("id", "/c", "/d", dir.path() / "resources");
    // Tidied up as text, this would name an existing file inside the folder, yet it is refused.
    EXPECT_EQ(paths.resolve_resource("resources/../nocursor.cur"), std::nullopt);
    EXPECT_EQ(paths.resolve_resource("nocursor.cur"), dir.path() / "resources" / "nocursor.cur");
    EXPECT_EQ(paths.resolve_resource("../secret"), std::nullopt);
    // Joining an absolute path to a folder with operator/ discards the folder, so this form needs
    // its own refusal.
    EXPECT_EQ(paths.resolve_resource((dir.path() / "secret").string()), std::nullopt);
    EXPECT_EQ(paths.resolve_resource("missing.png"), std::nullopt);
}

TEST(Autostart, TheEntryRunsTheProgramWithNoArguments) {
    TempDir dir;
    // The space and the dollar sign in the program's path are there to exercise the quoting of the
    // Exec line.
    XdgAutostart autostart("Tavrel鼠标助手", dir.path(), "/opt/my app/ta$vrel");
    EXPECT_FALSE(autostart.is_enabled());
    autostart.enable();
    EXPECT_TRUE(autostart.is_enabled());
    EXPECT_EQ(autostart.entry_file(), dir.path() / "autostart" / "Tavrel鼠标助手.desktop");
    // The path is quoted because of its space. The dollar sign takes a backslash inside quotes,
    // and that backslash is doubled by the entry file's own string escaping, so the file holds two
    // before the sign.
    EXPECT_EQ(autostart.entry_text(),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Tavrel鼠标助手\n"
              "Exec=\"/opt/my app/ta\\\\$vrel\"\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    autostart.disable();
    EXPECT_FALSE(autostart.is_enabled());
    // Disabling twice is allowed: a missing entry is already the wanted state.
    EXPECT_NO_THROW(autostart.disable());
}

TEST(Autostart, OwnExecutableIsThisProgram) {
    // Tied to the name of the test binary, so renaming that target means changing this text.
    EXPECT_EQ(XdgAutostart::own_executable().filename(), "test_core");
}

}  // namespace
}  // namespace fw::testing
