/*
 * Puts windows, wallpapers and root backgrounds of known colours on an X screen, and works out
 * where they lie and what colour a capture shows there. A private Xvfb points DISPLAY at itself,
 * so it has to exist before the windows' connection is opened. Each window is mapped, waited for,
 * painted once and recorded with its colour; closing waits for that colour to leave the screen.
 * Progress is found by polling the server, not by reading events.
 */
#include "x_test_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fw::gtk::testing {
namespace {

// IsViewable needs every ancestor mapped too, so a window inside a frame that is still unmapped
// does not count.
bool viewable(Display* d, ::Window window) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable;
}

::Window parent_of(Display* d, ::Window window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // The list of children comes along unasked and is ours to free; it is null when there are
    // none.
    XQueryTree(d, window, &root, &parent, &children, &count);
    if (children) XFree(children);
    return parent;
}

Rect rect_of(Display* d, ::Window window) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, window, &a);
    int x = 0, y = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the corner
    // is translated to the root. A 120x80 window at 100,50 gives {100, 50, 220, 130}.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, x + a.width, y + a.height};
}

// The screen's pixel as 0xRRGGBB (the test desktops' 24-bit TrueColor).
unsigned long screen_pixel(Display* d, int x, int y) {
    // Reading the root includes the windows visible over it, so this is what is displayed at the
    // point.
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

// Waits (up to two seconds) until `done` holds: a compositing manager paints soon, not at once.
template <typename Done> void wait_until(Done done) {
    // Gives up silently: the caller goes on whether or not the condition came true.
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

Rgb colour_at(const ImageView& capture, const Monitor& monitor, int x, int y) {
    // x and y are screen coordinates inside the monitor. With the monitor at 1920,0 and a stride
    // of 7680, the point 1930,2 is at 2 * 7680 + 10 * 4 = 15400.
    const std::size_t offset = std::size_t(y - monitor.position.y) * capture.stride +
                               std::size_t(x - monitor.position.x) * 4;
    const uint8_t* p = capture.pixels + offset;
    return {p[2], p[1], p[0]};
}

// The limit is included: with a tolerance of 2, 100 matches 102 but not 103.
bool near(const Rgb& got, const Rgb& want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

TestWindows::TestWindows() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X display");
}

void TestWindows::close_windows() {
    for (const Made& made : made_) XDestroyWindow(display_, made.window);
    XSync(display_, False);
    // A compositing manager can go on showing a destroyed window until it repaints. Only the
    // centre is looked at, and windows recorded with pixel 0 are skipped.
    const auto shown = [&] {
        return std::any_of(made_.begin(), made_.end(), [&](const Made& made) {
            return made.pixel && screen_pixel(display_, made.centre_x, made.centre_y) == made.pixel;
        });
    };
    wait_until([&] { return !shown(); });
}

TestWindows::~TestWindows() {
    close_windows();
    const ::Window root = DefaultRootWindow(display_);
    // The property names a pixmap that is about to vanish, so it is removed first.
    if (wallpaper_set_) XDeleteProperty(display_, root, XInternAtom(display_, "_XROOTPMAP_ID", False));
    if (background_set_) {
        XSetWindowBackgroundPixmap(display_, root, None);
        XClearWindow(display_, root);
    }
    XCloseDisplay(display_);  // the wallpaper goes with the connection
}

::Window TestWindows::make(int x, int y, unsigned width, unsigned height, unsigned long pixel,
                           Visual* visual, int depth, Colormap colormap) {
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // what the program paints is all it shows
    // A window whose depth differs from its parent's can't inherit border or colormap: without
    // these two, creating a 32-bit one on a 24-bit root fails with BadMatch.
    attributes.border_pixel = 0;
    attributes.colormap = colormap;
    const ::Window window = XCreateWindow(display_, DefaultRootWindow(display_), x, y, width, height, 0,
                                          depth, InputOutput, visual,
                                          CWBackPixmap | CWBorderPixel | CWColormap, &attributes);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = static_cast<int>(width);
    hints.height = static_cast<int>(height);
    XSetWMNormalHints(display_, window, &hints);
    XMapWindow(display_, window);
    // Allows up to five seconds; drawing into a window that is not yet viewable is lost, and
    // nothing paints it later.
    for (int i = 0; i < 500 && !viewable(display_, window); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!viewable(display_, window)) throw std::runtime_error("a test window was not mapped");
    // Painted once and never again, as a program that is busy would.
    XGCValues values{};
    values.foreground = pixel;
    GC gc = XCreateGC(display_, window, GCForeground, &values);
    XFillRectangle(display_, window, gc, 0, 0, width, height);
    XFreeGC(display_, gc);
    XSync(display_, False);
    // The centre follows from the requested place: 60x40 at 100,100 gives 130,120. A 32-bit window
    // may be blended with what lies below, so its pixel can't be looked for on the screen; 0 tells
    // close_windows to pass it over.
    made_.push_back({window, x + static_cast<int>(width / 2), y + static_cast<int>(height / 2),
                     depth == 32 ? 0 : pixel});
    return window;
}

::Window TestWindows::opaque(int x, int y, unsigned width, unsigned height, unsigned long pixel) {
    const int screen = DefaultScreen(display_);
    return make(x, y, width, height, pixel, DefaultVisual(display_, screen),
                DefaultDepth(display_, screen), DefaultColormap(display_, screen));
}

::Window TestWindows::translucent(int x, int y, unsigned width, unsigned height, unsigned long pixel) {
    XVisualInfo info{};
    if (!XMatchVisualInfo(display_, DefaultScreen(display_), 32, TrueColor, &info))
        throw std::runtime_error("no 32-bit visual");
    // The default colormap belongs to another visual and would not fit this one.
    const Colormap colormap = XCreateColormap(display_, DefaultRootWindow(display_), info.visual,
                                              AllocNone);
    return make(x, y, width, height, pixel, info.visual, 32, colormap);
}

Rect TestWindows::client_rect(::Window window) { return rect_of(display_, window); }

// Climbs to the ancestor directly below the root, the window manager's frame if it added one;
// otherwise the result equals client_rect.
Rect TestWindows::frame_rect(::Window window) {
    const ::Window root = DefaultRootWindow(display_);
    while (parent_of(display_, window) != root) window = parent_of(display_, window);
    return rect_of(display_, window);
}

void TestWindows::set_wallpaper(unsigned long pixel) {
    const int screen = DefaultScreen(display_);
    const ::Window root = RootWindow(display_, screen);
    // Not freed here, because the property set below hands it to other clients.
    const Pixmap tile = XCreatePixmap(display_, root, 16, 16,
                                      static_cast<unsigned>(DefaultDepth(display_, screen)));
    XGCValues values{};
    values.foreground = pixel;
    GC gc = XCreateGC(display_, tile, GCForeground, &values);
    XFillRectangle(display_, tile, gc, 0, 0, 16, 16);
    XFreeGC(display_, gc);
    XSetWindowBackgroundPixmap(display_, root, tile);
    XClearWindow(display_, root);
    XChangeProperty(display_, root, XInternAtom(display_, "_XROOTPMAP_ID", False), XA_PIXMAP, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&tile), 1);
    wallpaper_set_ = background_set_ = true;
    // A compositing manager that paints the root itself (xcompmgr) shows a new wallpaper
    // only where it repaints: a window over the whole screen, shown and closed, has it
    // repaint everywhere.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // Differs from the wallpaper in each colour bit (0x204060 gives 0xdfbf9f), so the wait below
    // can't mistake one for the other.
    attributes.background_pixel = ~pixel & 0xffffff;
    const ::Window cover = XCreateWindow(
        display_, root, 0, 0, static_cast<unsigned>(DisplayWidth(display_, screen)),
        static_cast<unsigned>(DisplayHeight(display_, screen)), 0, CopyFromParent, InputOutput,
        CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display_, cover);
    XSync(display_, False);
    // Closed before it was painted, the cover might cause no full repaint.
    wait_until([&] { return screen_pixel(display_, 0, 0) == attributes.background_pixel; });
    XDestroyWindow(display_, cover);
    XSync(display_, False);
}

void TestWindows::set_root_background(unsigned long pixel) {
    const ::Window root = DefaultRootWindow(display_);
    XSetWindowBackground(display_, root, pixel);
    // A new background shows only where the server paints the root again, so the root is cleared.
    XClearWindow(display_, root);
    background_set_ = true;
    XSync(display_, False);
}

PrivateXServer::PrivateXServer(const std::vector<std::string>& extra) {
    if (const char* display = std::getenv("DISPLAY")) previous_display_ = display;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("no pipe");
    // With -displayfd the server chooses a free display number and writes it to the pipe; -noreset
    // keeps it from resetting when its last client leaves.
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(pipe_fds[1]),
                                     "-nolisten", "tcp",        "-noreset",
                                     "-screen",   "0",          "640x480x24"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These point into args, which must not change until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end has to go, or a server that dies early would never give EOF and
    // the read would block.
    close(pipe_fds[1]);
    // Xvfb writes its display number once it accepts connections; EOF if it failed.
    std::string number;
    char c = 0;
    while (spawned == 0 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_fds[0]);
    if (spawned != 0 || number.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateXServer::~PrivateXServer() {
    if (previous_display_.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", previous_display_.c_str(), 1);
    // A SIGTERM that arrives while the server is still entering its main loop is
    // forgotten, so it is sent again until the server has gone.
    using namespace std::chrono_literals;
    // Lasts about five seconds, with SIGTERM on every tenth try, or twice a second; a waitpid that
    // succeeds also reaps the child.
    for (int tries = 0; tries < 100; ++tries) {
        if (tries % 10 == 0) kill(pid_, SIGTERM);
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(50ms);
    }
    // SIGKILL can't be caught or ignored, so the blocking wait that follows comes to an end.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

}  // namespace fw::gtk::testing
