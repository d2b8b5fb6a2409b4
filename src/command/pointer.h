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
                    const std::optional<std::string>& position,
                    const std::optional<double>& size);

/// The toggle's worker, shared with the hotkey: `log_target` names the caller's module.
void cursor_toggle_worker(const fw::AppHandle& app, const mouse::SharedSkin& skin,
                          bool cursor_visible, std::string_view log_target);

}  // namespace tavrel_desktop::command
