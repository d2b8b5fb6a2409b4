#pragma once
// Start at login: an XDG autostart entry ($XDG_CONFIG_HOME/autostart/<product>.desktop)
// that starts this executable.
#include <filesystem>
#include <string>

#include "fw/autostart.h"

namespace fw::gtk {

class XdgAutostart final : public Autostart {
public:
    explicit XdgAutostart(const std::string& product_name);
    bool is_enabled() override;
    void enable() override;
    void disable() override;

private:
    std::string product_name_;
    std::filesystem::path entry_;
};

}  // namespace fw::gtk
