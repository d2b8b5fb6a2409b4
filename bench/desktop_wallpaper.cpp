// Puts the capture benchmarks' desktop picture on the screen, under every window: an
// unmanaged window over the whole screen at the bottom of the stack, which outlives this
// program. (A root background is not enough: the compositor keeps painting the one it
// read first.)   bench_desktop_wallpaper
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "desktop_picture.h"

namespace {

Pixmap picture_pixmap(Display* display, Window root, unsigned width, unsigned height) {
    const int screen = DefaultScreen(display);
    const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
    fw::Image picture = tavrel_bench::desktop_picture(width, height);
    const Pixmap pixmap = XCreatePixmap(display, root, width, height, depth);
    // Rows of B, G, R, X bytes: a 32-bit pixel of the 24-bit visual.
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0,
                                 reinterpret_cast<char*>(picture.pixels.data()), width, height, 32,
                                 static_cast<int>(picture.stride));
    XPutImage(display, pixmap, DefaultGC(display, screen), image, 0, 0, 0, 0, width, height);
    image->data = nullptr;  // the picture's own memory
    XDestroyImage(image);
    return pixmap;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_desktop_wallpaper: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const auto width = static_cast<unsigned>(DisplayWidth(display, screen));
    const auto height = static_cast<unsigned>(DisplayHeight(display, screen));
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = picture_pixmap(display, root, width, height);
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, root, 0, 0, width, height, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWBackPixmap | CWOverrideRedirect,
                                        &attributes);
    XMapWindow(display, window);
    XLowerWindow(display, window);
    XSetCloseDownMode(display, RetainPermanent);
    XCloseDisplay(display);
    return 0;
}
