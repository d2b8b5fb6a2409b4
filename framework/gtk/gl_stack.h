#pragma once
// WebKit opens an EGL display in our own process when the first web context is made, which
// loads the GL stack (libEGL, Mesa's driver and LLVM with it): 0.1-0.2 s of the dynamic
// loader's symbol binding, all on the main thread, before the first page can be asked for.
// Loaded on a thread of its own once GTK has started, that work overlaps the tray, the
// hotkeys and the windows' creation, and WebKit finds the libraries already bound.
#include <thread>

namespace fw::gtk {

class GlStackPreload {
public:
    /// Starts loading at once, on no display of the window system (Mesa's surfaceless
    /// platform): any time before the web context is made.
    GlStackPreload();
    /// Waits for the thread and lets go of its display; the libraries stay loaded as long
    /// as another display of the process holds them (WebKit's, once its context is made).
    ~GlStackPreload();
    GlStackPreload(const GlStackPreload&) = delete;
    GlStackPreload& operator=(const GlStackPreload&) = delete;

private:
    std::jthread thread_;
};

}  // namespace fw::gtk
