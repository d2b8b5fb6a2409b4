#include "gl_stack.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <X11/Xlib.h>

#include <future>

namespace fw::gtk {
namespace {

struct OpenDisplay {
    Display* x = nullptr;
    EGLDisplay egl = EGL_NO_DISPLAY;
};

// Initializing a display is what loads the driver; no context is needed for that.
OpenDisplay open_display() {
    OpenDisplay open;
    open.x = XOpenDisplay(nullptr);
    if (!open.x) return open;
    open.egl = eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, open.x, nullptr);
    if (open.egl != EGL_NO_DISPLAY && !eglInitialize(open.egl, nullptr, nullptr))
        open.egl = EGL_NO_DISPLAY;
    return open;
}

void close_display(const OpenDisplay& open) {
    if (open.egl != EGL_NO_DISPLAY) eglTerminate(open.egl);
    eglReleaseThread();
    if (open.x) XCloseDisplay(open.x);
}

}  // namespace

GlStackPreload::GlStackPreload()
    : thread_([](std::stop_token stop) {
          const OpenDisplay open = open_display();
          // Kept open until the owner is done with it: closing the last display unloads
          // the driver again.
          std::promise<void> released;
          std::stop_callback wake(stop, [&] { released.set_value(); });
          released.get_future().wait();
          close_display(open);
      }) {}

GlStackPreload::~GlStackPreload() = default;  // the jthread asks for the stop and joins

}  // namespace fw::gtk
