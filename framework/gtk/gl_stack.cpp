#include "gl_stack.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <future>

namespace fw::gtk {
namespace {

// A display of Mesa's surfaceless platform needs no X connection: a connection opened
// meanwhile would wait for the server while holding Xlib's global lock, and GTK opening
// its own display holds a server grab while it wants that lock. Initializing the display
// is what loads the driver; no context is needed for that.
EGLDisplay open_display() {
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                               nullptr);
    if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return display;
}

void close_display(EGLDisplay display) {
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
    eglReleaseThread();
}

}  // namespace

GlStackPreload::GlStackPreload()
    : thread_([](std::stop_token stop) {
          const EGLDisplay display = open_display();
          // Kept open until the owner is done with it: closing the last display unloads
          // the driver again.
          std::promise<void> released;
          std::stop_callback wake(stop, [&] { released.set_value(); });
          released.get_future().wait();
          close_display(display);
      }) {}

GlStackPreload::~GlStackPreload() = default;  // the jthread asks for the stop and joins

}  // namespace fw::gtk
