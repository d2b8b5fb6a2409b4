#pragma once
// Every setting a window can be built with, with the framework's defaults.
#include <optional>
#include <string>

#include "fw/geometry.h"

namespace fw {

struct WindowBuilder {
    std::string label;
    std::string route = "/";           ///< path (and query) inside the pages' origin
    std::optional<std::string> title;  ///< none: the framework's default title
    bool resizable = true;
    bool closable = true;
    bool skip_taskbar = false;
    bool transparent = false;
    bool decorations = true;
    bool always_on_top = false;
    bool visible = true;
    bool focused = true;
    bool content_protected = false;
    bool accept_first_mouse = false;
    bool center = false;
    std::optional<LogicalPosition> position;  ///< none: the system's default placement
    std::optional<LogicalSize> inner_size;    ///< none: the framework's default size
    std::optional<LogicalSize> min_inner_size;
    std::optional<std::string> initialization_script;
    /// Its page loads before those of the windows built with it: their pages begin to load
    /// once every page that loads first has said it is ready, so the one web process
    /// starts with those alone.
    bool loads_first = false;

    bool operator==(const WindowBuilder&) const = default;

    /// The framework's default title and inner size.
    static constexpr const char* default_title = "Tavrel";
    static constexpr double default_width = 800, default_height = 600;
};

}  // namespace fw
