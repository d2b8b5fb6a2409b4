#pragma once
// The pointer overlay's settings and the system pointer's state, each part behind its own
// lock. Lock order: the skin, then `cursor_visible`, then `system_cursor`; the skin, then
// `always_visible`.
#include <memory>
#include <string>

#include "fw/poison.h"

namespace tavrel_desktop::mouse {

/// A skin's size and anchor when its settings leave them out.
inline constexpr double default_skin_size = 2000.0;
inline constexpr char default_skin_position[] = "top-left";

struct MouseSkin {
    bool show = false;                ///< a skin is chosen
    bool visible = true;              ///< the skin is toggled on
    double size = default_skin_size;  ///< side of the skin image, image pixels
    double offset_x = 0.0;            ///< hot spot, image pixels from the left edge
    double offset_y = 0.0;            ///< hot spot, image pixels from the top edge
    std::string position = default_skin_position;
};

/// "MouseSkin { show: false, visible: true, size: 2000.0, ... }"
std::string debug_text(const MouseSkin& skin);

struct SystemCursor {
    bool restore_visible = true;  ///< visibility to return to when a temporary restore ends
    bool applied_visible = true;  ///< visibility the follower last applied
};

using SharedSkin = std::shared_ptr<fw::Poisonable<MouseSkin>>;

struct MouseState {
    SharedSkin skin = std::make_shared<fw::Poisonable<MouseSkin>>();
    fw::Poisonable<SystemCursor> system_cursor;
    fw::Poisonable<bool> cursor_visible{true};
    fw::Poisonable<bool> always_visible{true};

    static std::shared_ptr<MouseState> make();  ///< `MouseState::new`
};

}  // namespace tavrel_desktop::mouse
