#pragma once
// Start at login through an XDG autostart entry: `<config home>/autostart/<name>.desktop`.
#include <filesystem>
#include <string>

#include "fw/autostart.h"

namespace fw {

class XdgAutostart : public Autostart {
public:
    /// `executable` is what the entry runs, with no arguments (default: this program).
    XdgAutostart(std::string product_name, std::filesystem::path config_home,
                 std::filesystem::path executable = own_executable());
    bool is_enabled() override;
    void enable() override;
    void disable() override;

    std::filesystem::path entry_file() const;
    /// The entry's text.
    std::string entry_text() const;
    /// The running program's executable (/proc/self/exe resolved).
    static std::filesystem::path own_executable();

private:
    std::string product_name_;
    std::filesystem::path config_home_;
    std::filesystem::path executable_;
};

}  // namespace fw
