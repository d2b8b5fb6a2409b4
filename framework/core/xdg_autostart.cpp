// The XDG autostart entry of the program.
#include "fw/xdg_autostart.h"

#include "fw/failure.h"
#include "fw/json_store.h"

namespace fw {

namespace {

/// The Exec key's quoting of the freedesktop desktop-entry format: quoted, with `"`, "`", `$` and
/// `\` escaped; a literal "%" is doubled as field codes begin with it.
std::string quoted_exec(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        // Two backslashes are written because the value is unescaped twice, first as a
        // desktop-entry string and then as a quoted argument: `$` is stored as `\\$`, read as `\$`
        // and ends as `$`.
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += "\\\\";
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

}  // namespace

XdgAutostart::XdgAutostart(std::string product_name, std::filesystem::path config_home,
                           std::filesystem::path executable)
    : product_name_(std::move(product_name)),
      config_home_(std::move(config_home)),
      executable_(std::move(executable)) {}

// The product name decides the file name, so after a rename is_enabled and disable no longer find
// the entry written under the old one.
std::filesystem::path XdgAutostart::entry_file() const {
    return config_home_ / "autostart" / (product_name_ + ".desktop");
}

std::string XdgAutostart::entry_text() const {
    return "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + product_name_ +
           "\nExec=" + quoted_exec(executable_.string()) +
           "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

bool XdgAutostart::is_enabled() {
    std::error_code error;
    // Only the file's presence counts, not its content; an error while looking reads as not
    // enabled.
    return std::filesystem::is_regular_file(entry_file(), error);
}

void XdgAutostart::enable() {
    std::error_code error;
    // A folder that already exists is no error. The entry is rewritten on each call, which also
    // refreshes the executable's path.
    std::filesystem::create_directories(entry_file().parent_path(), error);
    if (error) fail("cannot create the autostart folder: " + error.message());
    write_file_atomically(entry_file(), entry_text());
}

void XdgAutostart::disable() {
    std::error_code error;
    // Removing a missing file sets no error, so disabling twice succeeds.
    std::filesystem::remove(entry_file(), error);
    if (error) fail("cannot remove the autostart entry: " + error.message());
}

std::filesystem::path XdgAutostart::own_executable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("/proc/self/exe") : path;
}

}  // namespace fw
