#pragma once
// A picture of part of the screen with some windows left out: what the screen shows, except
// where those windows are; there it is composed from the other top-level windows' own
// contents (Composite + Render): the root's children as the server stacks them, each from
// the off-screen pixmap the Composite extension keeps for it, blended by its alpha over the
// wallpaper.
#include <X11/Xlib.h>

#include <optional>
#include <set>
#include <vector>

namespace fw::gtk {

/// A rectangle of the root, in the root's pixels.
struct Area {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
};

/// Has the server keep an off-screen copy of every top-level window, present and future,
/// for as long as `display` stays open (automatic redirection: the server still draws
/// the screen itself; where a compositing manager redirects the windows too, nothing
/// changes). False when the server lacks Composite or Render: nothing can be composed.
bool redirect_top_levels(Display* display);

/// The child of the root that holds `window`: its window manager's frame, or the window
/// itself when it has none (override-redirect). 0 when the window is gone.
::Window top_level_of(Display* display, ::Window window);

/// The rectangle of a top-level window, border included, when it is viewable.
std::optional<Area> viewable_rect(Display* display, ::Window top_level);

/// The part two rectangles share; empty (width or height 0) when they do not meet.
Area intersection(const Area& a, const Area& b);
inline bool empty(const Area& a) { return a.width == 0 || a.height == 0; }

/// A pixmap of the root's depth, `area.width` × `area.height`, showing `area` as the
/// screen would without the top-level windows `left_out`, which cover `parts` of it (root
/// coordinates, inside `area`). The caller frees it. Windows that vanish meanwhile are
/// skipped (their errors are left on the connection).
Pixmap compose_area(Display* display, const Area& area, const std::vector<Area>& parts,
                    const std::set<::Window>& left_out);

}  // namespace fw::gtk
