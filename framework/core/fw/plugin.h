#pragma once
// Plugins: facilities the framework starts while the application is built, and that may
// answer page calls named "plugin:NAME|COMMAND".
#include <string>

#include "fw/app.h"
#include "fw/command.h"

namespace fw {

class Plugin {
public:
    virtual ~Plugin() = default;
    virtual std::string name() const = 0;
    /// Called while the application is built. A Failure ends the build.
    virtual void start(AppHandle& app) { (void)app; }
    /// Answers `command` (the part after "plugin:NAME|") through `call.responder`.
    /// Returns false when the plugin has no such command.
    virtual bool handle(const std::string& command, CommandCall& call) {
        (void)command;
        (void)call;
        return false;
    }
};

}  // namespace fw
