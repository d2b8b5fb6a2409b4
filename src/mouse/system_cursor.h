#pragma once
// Hiding and restoring the system pointer by swapping the system's arrow and hand images.
#include <string>

#include "fw/app.h"

namespace tavrel_desktop::mouse {

/// The images installed when the pointer is visible. The paths are the host's own; the
/// desktop backend maps them to its pointer theme.
inline const std::string arrow_cursor_file = "C:\\Windows\\Cursors\\aero_arrow.cur";
inline const std::string hand_cursor_file = "C:\\Windows\\Cursors\\aero_link.cur";
/// The resource whose image shows nothing.
inline const std::string blank_cursor_resource = "resources/nocursor.cur";

/// Installs the normal (visible) or the blank (hidden) image as both the arrow and the
/// hand pointer. A file that cannot be loaded or a resource that cannot be found is a
/// Failure; images installed before it stay installed; a refused install is ignored.
void set_system_cursor_visible(const fw::AppHandle& app, bool visible);

}  // namespace tavrel_desktop::mouse
