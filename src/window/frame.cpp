#include "window/frame.h"

#include "fw/app.h"
#include "fw/desktop.h"
#include "window/hwnd.h"

namespace tavrel_desktop::window {

void extend_frame(const fw::Window& window) {
    const auto hwnd = window_hwnd(window);
    if (!hwnd) return;
    // A refused extension leaves an ordinary frame: nothing the presenter needs to know.
    static_cast<void>(window.app().desktop().extend_frame_into_client_area(*hwnd, fw::Margins{}));
}

}  // namespace tavrel_desktop::window
