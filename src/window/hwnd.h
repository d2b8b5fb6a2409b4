#pragma once
// The native handle of one of our windows, as the desktop calls accept it.
#include <optional>

#include "fw/native.h"
#include "fw/window.h"

namespace tavrel_desktop::window {

/// The window's native handle when it is a Win32 handle, else none. A failed handle query
/// (the window is gone) raises a Failure.
std::optional<fw::Hwnd> window_hwnd(const fw::Window& window);

}  // namespace tavrel_desktop::window
