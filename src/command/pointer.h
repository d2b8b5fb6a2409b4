#pragma once
// The pointer commands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fw/app.h"
#include "mouse/mouse_state.h"
#include "records/records.h"

namespace tavrel_desktop::command {

void set_cursor_size(const fw::AppHandle& app, uint32_t size);
records::MousePosition get_mouse_position(const fw::Window& window);
void set_cursor_visible(const fw::AppHandle& app, mouse::MouseState& mouse, bool visible);
void set_cursor_always_visible(mouse::MouseState& mouse, bool visible);
void cursor_toggle(const fw::AppHandle& app, mouse::MouseState& mouse);
void set_mouse_skin(const fw::AppHandle& app, mouse::MouseState& mouse,
                    const std::optional<records::MouseSkinOffset>& offset,
                    const std::optional<std::string>& position, const std::optional<double>& size);

/// Flips the skin on a worker thread of its own; the command and the hotkey share it,
/// `log_target` naming the caller's module. Failure when `cursor_visible` is poisoned.
void start_cursor_toggle(const fw::AppHandle& app, mouse::MouseState& mouse, std::string_view log_target);
/// The toggle's worker.
void cursor_toggle_worker(const fw::AppHandle& app, const mouse::SharedSkin& skin, bool cursor_visible,
                          std::string_view log_target);

}  // namespace tavrel_desktop::command
