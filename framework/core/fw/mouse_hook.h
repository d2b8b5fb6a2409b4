#pragma once
// Events of the global mouse hook.
namespace fw {

enum class MouseButton { Left, Middle, Right };

struct MouseEvent {
    enum class Kind { Press, Release, Other };
    Kind kind = Kind::Other;
    MouseButton button = MouseButton::Left;  ///< meaningful for Press and Release
};

}  // namespace fw
