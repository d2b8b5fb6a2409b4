// The start-at-login plugin: the pages' commands on the application's facility.
#include "fw/autostart.h"
#include "fw/plugins.h"

namespace fw {

namespace {

class AutostartPlugin : public Plugin {
public:
    std::string name() const override { return "autostart"; }
    // The result says whether the command belongs to this plugin, not whether it worked: a refused
    // "enable" is rejected to the page and still returns true.
    bool handle(const std::string& command, CommandCall& call) override {
        if (command != "is_enabled" && command != "enable" && command != "disable") return false;
        try {
            // Fetched inside the try, so a Failure while getting the facility also reaches the
            // page as a rejection. Other exception types pass on to the caller.
            Autostart& facility = call.app.autostart();
            if (command == "is_enabled") {
                call.responder.resolve(facility.is_enabled());
                return true;
            }
            command == "enable" ? facility.enable() : facility.disable();
            call.responder.resolve(nullptr);
        } catch (const Failure& refused) {
            call.responder.reject(refused.what());
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<Plugin> autostart_plugin() { return std::make_unique<AutostartPlugin>(); }

}  // namespace fw
