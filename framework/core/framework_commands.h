#pragma once
// The framework's own page commands: `plugin:window|…`, `plugin:opener|…`,
// `plugin:page|…`, `plugin:process|…` and `plugin:app|…`.
#include <string>

#include "fw/command.h"

namespace fw {

/// Answers the call when `plugin` and `command` name a framework command; false otherwise.
bool handle_framework_command(const std::string& plugin, const std::string& command, CommandCall& call);

}  // namespace fw
