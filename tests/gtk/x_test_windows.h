#pragma once
// Windows of one colour on a connection of the test's own, and a private X server (Xvfb
// with neither window manager nor compositing manager) to put them on.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

#include "fw/desktop.h"

namespace fw::gtk::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

/// The colour at root coordinates (x, y) of a capture of `monitor` (B, G, R, X bytes).
Rgb colour_at(const ImageView& capture, const Monitor& monitor, int x, int y);

/// True when every channel is within `tolerance` of `want`.
bool near(const Rgb& got, const Rgb& want, int tolerance = 2);

class TestWindows {
public:
    TestWindows();  ///< on $DISPLAY
    /// Closes the windows and waits (up to two seconds) until the screen no longer shows
    /// the opaque ones: a window manager may fade a closed window out, over the next
    /// test's windows.
    ~TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    /// A window of the default visual filled with `pixel` (0xRRGGBB) once, when it has
    /// been mapped (it has no background and never repaints), asking the window manager
    /// for exactly this place; viewable when it returns.
    ::Window opaque(int x, int y, unsigned width, unsigned height, unsigned long pixel);
    /// The same with a 32-bit visual: `pixel` is premultiplied 0xAARRGGBB.
    ::Window translucent(int x, int y, unsigned width, unsigned height, unsigned long pixel);
    /// The rectangle of the client area and of the window manager's frame around it.
    Rect client_rect(::Window window);
    Rect frame_rect(::Window window);
    /// A wallpaper of one colour, shown on the root and published as desktops do
    /// (_XROOTPMAP_ID).
    void set_wallpaper(unsigned long pixel);
    /// The root's background alone, published nowhere (as `xsetroot -solid` leaves it).
    void set_root_background(unsigned long pixel);

private:
    ::Window make(int x, int y, unsigned width, unsigned height, unsigned long pixel, Visual* visual,
                  int depth, Colormap colormap);
    struct Made {
        ::Window window;
        int centre_x, centre_y;
        unsigned long pixel;  ///< 0xRRGGBB for an opaque window, else 0
    };
    void close_windows();

    Display* display_;
    std::vector<Made> made_;
    bool wallpaper_set_ = false;
    bool background_set_ = false;
};

/// Xvfb on a free display, 640 × 480 × 24, made $DISPLAY until it is stopped; `extra`
/// are more arguments for it (`-extension Composite` takes Composite away).
class PrivateXServer {
public:
    explicit PrivateXServer(const std::vector<std::string>& extra = {});
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    pid_t pid_ = 0;
    std::string previous_display_;
};

}  // namespace fw::gtk::testing
