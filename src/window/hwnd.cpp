/*
 * Passes a window's raw handle on only after checking that its kind is Win32.
 */
#include "window/hwnd.h"

namespace tavrel_desktop::window {

std::optional<fw::Hwnd> window_hwnd(const fw::Window& window) {
    const fw::RawHandle handle = window.hwnd();
    if (handle.kind != fw::HandleKind::Win32) return std::nullopt;
    return handle.hwnd;
}

}  // namespace tavrel_desktop::window
