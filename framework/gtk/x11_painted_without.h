#pragma once
// The screen as a window manager that composites it itself (mutter, GNOME Shell) paints it
// without some windows: what it draws under them (its own background, shadows, panels) is
// known to it alone. The windows are made fully transparent for a moment
// (_NET_WM_WINDOW_OPACITY 0, which compositing managers honour); the manager's answer to a
// request on its manager selection shows it has seen that, being later in its event queue;
// the damage the server then reports on the root shows the manager has repainted their parts.
#include <X11/Xlib.h>

#include <functional>
#include <vector>

#include "x11_compose.h"
#include "x11_connection.h"

namespace fw::gtk {

/// One of the windows to leave out: a client window, and the part of the screen (root
/// coordinates) its top-level window covers.
struct LeftOut {
    ::Window window;
    Area part;
};

class PaintedWithout {
public:
    PaintedWithout();  ///< on a connection of its own, whose events only it reads
    PaintedWithout(const PaintedWithout&) = delete;
    PaintedWithout& operator=(const PaintedWithout&) = delete;

    /// Calls `read` while the screen shows `windows` left out, then gives them back their
    /// opacity. False, without calling `read`, where the window manager is not the
    /// compositing manager or has not repainted their parts within a second.
    bool read(const std::vector<LeftOut>& windows, const std::function<void()>& read);

private:
    bool window_manager_composites();
    bool repainted(std::vector<Area> parts);

    X11Connection x_;
    int damage_event_ = -1;  ///< the Damage extension's first event; -1 without it
    ::Window requestor_ = 0;
    Atom opacity_, manager_selection_, compositor_selection_, timestamp_, answer_;
};

/// What is left of `parts` outside `by`.
std::vector<Area> uncovered(const std::vector<Area>& parts, const Area& by);

}  // namespace fw::gtk
