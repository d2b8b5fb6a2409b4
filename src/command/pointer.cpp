/*
 * Sizes the cursor window, reports the pointer's position, shows or hides it, and changes its
 * skin. The skin is one locked object shared through mouse.skin, and its changes are made on
 * spawned threads, so a command can return before its change is made. A toggle goes through
 * start_cursor_toggle to cursor_toggle_worker, while set_mouse_skin hands its values to
 * write_skin. Both writers leave the skin alone when its lock is poisoned.
 */
#include "command/pointer.h"

#include "fw/desktop.h"
#include "fw/log.h"
#include "mouse/system_cursor.h"
#include "util/saturate.h"
#include "window/labels.h"

namespace tavrel_desktop::command {
namespace {

fw::Window cursor_window(const fw::AppHandle& app) {
    auto cursor = app.get_window(window::label::cursor);
    if (!cursor) fw::fail("the cursor window does not exist");
    return *cursor;
}

// Without an offset only show is cleared and the other fields keep their values. With one, visible
// is set again, which undoes an earlier toggle, and a missing size or position takes the default,
// not the last value.
void write_skin(const mouse::SharedSkin& skin, const std::optional<records::MouseSkinOffset>& offset,
                const std::optional<std::string>& position, const std::optional<double>& size) {
    auto guard = skin->lock();
    if (guard.poisoned()) return;
    if (!offset) {
        guard->show = false;
        return;
    }
    guard->show = true;
    guard->visible = true;
    guard->offset_x = offset->x;
    guard->offset_y = offset->y;
    guard->size = size.value_or(mouse::default_skin_size);
    guard->position = position.value_or(mouse::default_skin_position);
}

}  // namespace

void set_cursor_size(const fw::AppHandle& app, uint32_t size) {
    cursor_window(app).set_size(fw::PhysicalSize{size, size});
}

records::MousePosition get_mouse_position(const fw::Window& window) {
    const double scale = window.scale_factor();
    fw::Point point;
    window.app().desktop().get_cursor_pos(point);
    return {util::trunc_to_i32(point.x / scale), util::trunc_to_i32(point.y / scale), true};
}

void set_cursor_visible(const fw::AppHandle& app, mouse::MouseState& mouse, bool visible) {
    mouse.cursor_visible.set_unless_poisoned(visible);
    mouse::set_system_cursor_visible(app, visible);
}

void set_cursor_always_visible(mouse::MouseState& mouse, bool visible) {
    mouse.always_visible.set_unless_poisoned(visible);
}

void cursor_toggle(const fw::AppHandle& app, mouse::MouseState& mouse) {
    start_cursor_toggle(app, mouse, "tavrel_desktop::command");
}

void start_cursor_toggle(const fw::AppHandle& app, mouse::MouseState& mouse,
                         std::string_view log_target) {
    // Read on the calling thread, so a poisoned value fails the caller before a worker starts.
    const bool cursor_visible = mouse.cursor_visible.read_or_fail("cursor_visible");
    // The log target is copied because the viewed text may be gone when the thread runs.
    app.spawn_thread([app, skin = mouse.skin, cursor_visible, target = std::string(log_target)] {
        cursor_toggle_worker(app, skin, cursor_visible, target);
    });
}

void cursor_toggle_worker(const fw::AppHandle& app, const mouse::SharedSkin& skin, bool cursor_visible,
                          std::string_view log_target) {
    // Held to the end, so two toggles cannot interleave their flips and pointer changes.
    auto guard = skin->lock();
    if (guard.poisoned()) return;
    guard->visible = !guard->visible;
    fw::log::debug(log_target, "cursor_toggle: " + mouse::debug_text(*guard));
    // The system pointer stands in for the skin only when the presenter hides it.
    if (!cursor_visible) mouse::set_system_cursor_visible(app, !guard->visible);
}

void set_mouse_skin(const fw::AppHandle& app, mouse::MouseState& mouse,
                    const std::optional<records::MouseSkinOffset>& offset,
                    const std::optional<std::string>& position, const std::optional<double>& size) {
    const fw::Window cursor = cursor_window(app);
    // The closable flag marks a skin change in progress: the follower skips its passes.
    cursor.set_closable(true);
    app.spawn_thread([skin = mouse.skin, offset, position, size, cursor] {
        write_skin(skin, offset, position, size);
        cursor.set_closable(false);
    });
}

}  // namespace tavrel_desktop::command
