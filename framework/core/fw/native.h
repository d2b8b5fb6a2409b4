#pragma once
// Native window handles and the constants of the desktop calls the host makes. The values
// are those of the host's original platform; both backends interpret them.
#include <cstdint>

namespace fw {

/// A native window handle; 0 is "no window".
using Hwnd = std::uintptr_t;

inline constexpr Hwnd HWND_TOPMOST = static_cast<Hwnd>(-1);
inline constexpr Hwnd HWND_NOTOPMOST = static_cast<Hwnd>(-2);

inline constexpr uint32_t SWP_NOSIZE = 0x0001;
inline constexpr uint32_t SWP_NOMOVE = 0x0002;
inline constexpr uint32_t SWP_NOZORDER = 0x0004;
inline constexpr uint32_t SWP_NOACTIVATE = 0x0010;
inline constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
inline constexpr uint32_t SWP_HIDEWINDOW = 0x0080;

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int32_t WS_EX_LAYERED = 0x80000;

inline constexpr int VK_ESCAPE = 0x1B;

inline constexpr uint32_t CURSOR_SHOWING = 0x1;
inline constexpr uint32_t CURSOR_SUPPRESSED = 0x2;

inline constexpr uint32_t OCR_NORMAL = 32512;
inline constexpr uint32_t OCR_HAND = 32649;

/// Which kind of native handle a window has: `Win32` for a handle the desktop services
/// accept (an X11 window id on the real desktop), `Other` for a window without one (on the
/// real desktop: a window that has no X window). The host acts only on a Win32 handle.
enum class HandleKind { Win32, Other };

struct RawHandle {
    HandleKind kind = HandleKind::Win32;
    Hwnd hwnd = 0;
};

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct Point {
    int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Margins {
    int left = 0, right = 0, top = 0, bottom = 0;
};

/// Pointer information, as the desktop reports it.
struct CursorInfo {
    uint32_t cb_size = 0;  ///< the caller sets 24
    uint32_t flags = 0;
    Hwnd cursor = 0;
    Point position;
};

}  // namespace fw
