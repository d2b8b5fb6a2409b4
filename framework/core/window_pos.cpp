// SetWindowPos's flags, read as the original platform reads them.
#include "fw/window_pos.h"

#include <algorithm>

namespace fw {
namespace {

Stacking stacking_of(const SetWindowPosCall& call) {
    if (call.flags & SWP_NOZORDER) return Stacking::Unchanged;
    if (call.insert_after == HWND_TOPMOST) return Stacking::Topmost;
    if (call.insert_after == HWND_NOTOPMOST) return Stacking::NotTopmost;
    return Stacking::Top;
}

Showing showing_of(uint32_t flags) {
    if (flags & SWP_HIDEWINDOW) return Showing::Hidden;
    if (flags & SWP_SHOWWINDOW) return Showing::Shown;
    return Showing::Unchanged;
}

}  // namespace

WindowPosIntent decode_window_pos(const SetWindowPosCall& call) {
    WindowPosIntent intent;
    intent.window = call.window;
    if (!(call.flags & SWP_NOMOVE)) intent.position = PhysicalPosition{call.x, call.y};
    if (!(call.flags & SWP_NOSIZE))
        intent.size = PhysicalSize{static_cast<uint32_t>(std::max(call.cx, 0)),
                                   static_cast<uint32_t>(std::max(call.cy, 0))};
    intent.stacking = stacking_of(call);
    intent.showing = showing_of(call.flags);
    intent.activate = !(call.flags & SWP_NOACTIVATE) && intent.showing != Showing::Hidden;
    return intent;
}

Restacked restack(bool topmost, Stacking stacking) {
    switch (stacking) {
        case Stacking::Unchanged: return {topmost, false};
        case Stacking::Top: return {topmost, true};
        case Stacking::Topmost: return {true, true};
        case Stacking::NotTopmost: return {false, topmost};
    }
    return {topmost, false};
}

}  // namespace fw
