#pragma once
// Windows for the dispatch tests.
#include <string>

#include "fw/window_builder.h"

namespace tavrel_desktop::command {

/// A window with the framework's defaults.
inline fw::WindowBuilder window_at(const std::string& label) {
    fw::WindowBuilder builder;
    builder.label = label;
    return builder;
}

}  // namespace tavrel_desktop::command
