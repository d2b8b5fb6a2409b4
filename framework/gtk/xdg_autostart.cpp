/*
 * Keeps start-at-login as one desktop entry file: its presence means enabled, `enable` rewrites it
 * and `disable` deletes it.
 */
#include "xdg_autostart.h"

#include <glib.h>

#include <fstream>
#include <system_error>

#include "fw/failure.h"

namespace fw::gtk {

XdgAutostart::XdgAutostart(const std::string& product_name)
    : product_name_(product_name),
      entry_(std::filesystem::path(g_get_user_config_dir()) / "autostart" /
             (product_name + ".desktop")) {}

bool XdgAutostart::is_enabled() {
    std::error_code error;
    return std::filesystem::is_regular_file(entry_, error);
}

void XdgAutostart::enable() {
    std::error_code error;
    // Resolved on each call, so enabling again after the executable has moved updates the entry.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) fail("cannot find the executable for the start-at-login entry");
    // An error here is not checked directly: without the directory the file cannot open, and the
    // stream check below fails.
    std::filesystem::create_directories(entry_.parent_path(), error);
    std::ofstream out(entry_, std::ios::trunc);
    // The path is quoted as the Desktop Entry format asks for arguments with spaces.
    out << "[Desktop Entry]\nType=Application\nName=" << product_name_ << "\nExec=\""
        << executable.string() << "\"\nX-GNOME-Autostart-enabled=true\nTerminal=false\n";
    // Closing flushes the buffer, so a late write error is visible to the check.
    out.close();
    if (!out) fail("cannot write the start-at-login entry");
}

void XdgAutostart::disable() {
    std::error_code error;
    // Removing a file that does not exist is no error, so disabling twice succeeds.
    std::filesystem::remove(entry_, error);
    if (error) fail("cannot remove the start-at-login entry");
}

}  // namespace fw::gtk
