#pragma once
// Mouse buttons forwarded from the global hook to the pointer overlay's page, which shows
// the skin's image for the button held.
#include <optional>
#include <string>

#include "fw/app.h"
#include "fw/mouse_hook.h"

namespace tavrel_desktop::mouse {

/// The page script for a press or release ("window.onMousePress('Left')"); none for any
/// other event.
std::optional<std::string> mouse_event_script(const fw::MouseEvent& event);

/// The hook's callback: runs the event's script in the window `cursor`, when it exists.
void on_mouse_event(const fw::AppHandle& app, const fw::MouseEvent& event);

}  // namespace tavrel_desktop::mouse
