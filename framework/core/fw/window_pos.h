#pragma once
// SetWindowPos, decoded once by the rules of the host's original platform: the call as the
// host made it, and what it asks of the window. Both desktops carry out the intent.
#include <cstdint>
#include <optional>

#include "fw/geometry.h"
#include "fw/native.h"

namespace fw {

/// A SetWindowPos call, every argument as the host passed it.
struct SetWindowPosCall {
    Hwnd window = 0;
    Hwnd insert_after = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t flags = 0;
    bool operator==(const SetWindowPosCall&) const = default;
};

/// Where the call puts the window in the stacking order.
enum class Stacking {
    Unchanged,  ///< SWP_NOZORDER: `insert_after` is ignored
    Top,        ///< HWND_TOP: the top of the band the window is in
    Topmost,    ///< HWND_TOPMOST: into the topmost band, at its top
    /// HWND_NOTOPMOST: a topmost window leaves its band for the top of the ordinary band; an
    /// ordinary window keeps its place.
    NotTopmost,
};

enum class Showing { Unchanged, Shown, Hidden };

/// What a SetWindowPos call asks of a window.
struct WindowPosIntent {
    Hwnd window = 0;
    std::optional<PhysicalPosition> position;  ///< without SWP_NOMOVE: the new top-left
    /// Without SWP_NOSIZE: the new size. A size of 0 is a size; a negative one counts as 0.
    std::optional<PhysicalSize> size;
    Stacking stacking = Stacking::Unchanged;
    Showing showing = Showing::Unchanged;  ///< SWP_SHOWWINDOW / SWP_HIDEWINDOW (hide wins)
    /// Without SWP_NOACTIVATE and unless hidden: the window becomes the foreground window
    /// (when it is visible).
    bool activate = false;
    bool operator==(const WindowPosIntent&) const = default;
};

/// Where a window ends up in the stacking order: in which band, and whether it comes to
/// the top of that band.
struct Restacked {
    bool topmost = false;
    bool raised = false;
    bool operator==(const Restacked&) const = default;
};
/// For a window that is (or is not) topmost.
Restacked restack(bool topmost, Stacking stacking);

/// Placing the window behind another given window or at the bottom (HWND_BOTTOM) is not
/// used by the host; such a call is taken as HWND_TOP.
WindowPosIntent decode_window_pos(const SetWindowPosCall& call);

}  // namespace fw
