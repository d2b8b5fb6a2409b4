#include "mouse/mouse_events.h"

#include "window/labels.h"

namespace tavrel_desktop::mouse {
namespace {

const char* button_name(fw::MouseButton button) {
    switch (button) {
        case fw::MouseButton::Left: return "Left";
        case fw::MouseButton::Middle: return "Middle";
        case fw::MouseButton::Right: return "Right";
    }
    // Reached when the value matches none of the cases above; it then counts as the left button.
    return "Left";
}

}  // namespace

std::optional<std::string> mouse_event_script(const fw::MouseEvent& event) {
    const char* function = nullptr;
    if (event.kind == fw::MouseEvent::Kind::Press) function = "window.onMousePress('";
    if (event.kind == fw::MouseEvent::Kind::Release) function = "window.onMouseRelease('";
    if (!function) return std::nullopt;
    return std::string(function) + button_name(event.button) + "')";
}

void on_mouse_event(const fw::AppHandle& app, const fw::MouseEvent& event) {
    const auto script = mouse_event_script(event);
    if (!script) return;
    if (const auto cursor = app.get_window(window::label::cursor)) cursor->eval(*script);
}

}  // namespace tavrel_desktop::mouse
