// An overlay's hotkey in the running program, timed from outside it. With the pointer over
// the photo of the desktop picture (bench_desktop_wallpaper), the hotkey is pressed through
// XTest; the capture file's folder is watched (inotify) for the file being opened and then
// closed after writing, and the screen (the root window, which the compositor paints) is
// polled on two lines until the overlay shows:
//   magnifier (Ctrl+7): the lines through the pointer show the enlarged picture;
//   spotlight (Ctrl+8): lines well outside its clear circle are darkened (no capture);
//   zoom (Ctrl+1): lines away from the pointer show the picture moved by the zoom growing
//     about the pointer (its first frame is the capture unzoomed, the same as the screen,
//     so this is the first frame of its zoom).
// The hotkey again (Escape for the zoom) closes the overlay before the next run.
//   bench_desktop_overlay magnifier|spotlight|zoom FOLDER RUNS
// Prints per run, in milliseconds from the key press: the file opened (capture and
// encoding done), the file written, the overlay painted; then the medians.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int reach = 120;  // the lines run this far either side of their centre
constexpr int inner = 40;   // and leave out the lens's cross in its middle
constexpr auto patience = 30s;

struct Overlay {
    const char* name;
    KeySym open, close;
    bool captures;
    int offset;  ///< the lines' centre lies this far left of and above the pointer
};

constexpr Overlay overlays[] = {
    {"magnifier", XK_7, XK_7, true, 0},
    {"spotlight", XK_8, XK_8, false, 400},  // beyond the circle's radius of 160
    {"zoom", XK_1, XK_Escape, true, 400},
};

struct Probe {
    Display* display;
    Window root;
    int x, y;  // the pointer, where the lens is centred

    // The pixels on the two lines through the pointer, as 0xRRGGBB.
    std::vector<unsigned long> lines() const {
        std::vector<unsigned long> out;
        for (const bool across : {true, false}) {
            const unsigned w = across ? 2 * reach + 1 : 1, h = across ? 1 : 2 * reach + 1;
            XImage* image = XGetImage(display, root, across ? x - reach : x, across ? y : y - reach, w, h,
                                      AllPlanes, ZPixmap);
            if (!image) continue;
            for (int d = -reach; d <= reach; ++d) {
                if (std::abs(d) < inner) continue;
                out.push_back(across ? XGetPixel(image, d + reach, 0) : XGetPixel(image, 0, d + reach));
            }
            XDestroyImage(image);
        }
        return out;
    }
};

int difference(unsigned long a, unsigned long b) {
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
    return sum;
}

// The share of the line pixels that differ clearly from the picture without the lens, and
// the share that are the lens's plain white (its background before the capture is drawn:
// the desktop picture has no pure white).
struct Change {
    double changed = 0, white = 0;
};

Change change(const std::vector<unsigned long>& before, const std::vector<unsigned long>& now) {
    Change c;
    const std::size_t n = std::min(before.size(), now.size());
    if (n == 0) return c;
    for (std::size_t i = 0; i < n; ++i) {
        c.changed += difference(before[i], now[i]) > 40;
        c.white += (now[i] & 0xffffff) == 0xffffff;
    }
    c.changed /= static_cast<double>(n);
    c.white /= static_cast<double>(n);
    return c;
}

// Ctrl with the key, or the key alone for Escape.
void press(Display* display, KeySym key) {
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L),
                  code = XKeysymToKeycode(display, key);
    const bool with_control = key != XK_Escape;
    if (with_control) XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (with_control) XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for the capture file to be closed after writing; the time it was opened, if seen.
struct FileTimes {
    std::optional<double> opened, written;
};

FileTimes watch_file(int inotify, Clock::time_point start) {
    FileTimes times;
    alignas(inotify_event) char buffer[4096];
    while (!times.written && Clock::now() - start < patience) {
        pollfd fd{inotify, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0) continue;
        const ssize_t length = read(inotify, buffer, sizeof buffer);
        const double at = ms_since(start);
        for (ssize_t at_byte = 0; at_byte < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at_byte);
            if (event->len && std::strcmp(event->name, "screenshot.png") == 0) {
                if ((event->mask & IN_OPEN) && !times.opened) times.opened = at;
                if (event->mask & IN_CLOSE_WRITE) times.written = at;
            }
            at_byte += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return times;
}

void drain(int inotify) {
    char buffer[4096];
    pollfd fd{inotify, POLLIN, 0};
    while (poll(&fd, 1, 0) > 0 && read(inotify, buffer, sizeof buffer) > 0) {
    }
}

template <class Done>
std::optional<double> poll_screen(const Probe& probe, Clock::time_point start, Done done) {
    while (Clock::now() - start < patience) {
        if (done(probe.lines())) return ms_since(start);
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Whether the overlay shows on the lines, against the lines before it opened.
bool shows(const Overlay& overlay, const std::vector<unsigned long>& before,
           const std::vector<unsigned long>& now) {
    const Change c = change(before, now);
    // The enlarged or moved photo differs from the photo in about 80 % of the line pixels,
    // and so does the photo darkened by the spotlight's shade.
    return c.changed > 0.6 && (overlay.captures == false || c.white < 0.05);
}

// Closes the overlay; the zoom's page may miss a key pressed while it is still coming up.
bool close_overlay(Display* display, const Overlay& overlay, const Probe& probe,
                   const std::vector<unsigned long>& before) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        press(display, overlay.close);
        if (poll_screen(probe, Clock::now(),
                        [&](const auto& now) { return change(before, now).changed < 0.01; }))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const Overlay* overlay = nullptr;
    for (const Overlay& each : overlays)
        if (argc == 4 && std::strcmp(argv[1], each.name) == 0) overlay = &each;
    if (!overlay) {
        std::fprintf(stderr, "usage: bench_desktop_overlay magnifier|spotlight|zoom FOLDER RUNS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    const int inotify = inotify_init1(IN_NONBLOCK);
    if (!display || inotify < 0 || inotify_add_watch(inotify, argv[2], IN_OPEN | IN_CLOSE_WRITE) < 0) {
        std::fprintf(stderr, "bench_desktop_overlay: no X display or cannot watch %s\n", argv[2]);
        return 1;
    }
    const int screen_number = DefaultScreen(display);
    // The pointer in the middle of the photo, which the enlarged picture changes everywhere.
    const int x = DisplayWidth(display, screen_number) * 5 / 8,
              y = DisplayHeight(display, screen_number) * 5 / 8;
    const Probe probe{display, RootWindow(display, screen_number), x - overlay->offset,
                      y - overlay->offset};
    XWarpPointer(display, None, probe.root, 0, 0, 0, 0, x, y);
    XSync(display, False);
    std::vector<double> opened, written, painted;
    const int runs = std::max(2, std::atoi(argv[3]));
    for (int run = 0; run < runs; ++run) {
        std::this_thread::sleep_for(1s);  // the last overlay's web view is gone
        const auto before = probe.lines();
        drain(inotify);
        const auto start = Clock::now();
        press(display, overlay->open);
        const FileTimes file = overlay->captures ? watch_file(inotify, start) : FileTimes{0.0, 0.0};
        const auto shown = poll_screen(probe, start,
                                       [&](const auto& now) { return shows(*overlay, before, now); });
        if (!file.opened || !file.written || !shown) {
            std::fprintf(stderr, "bench_desktop_overlay: run %d: no %s\n", run + 1,
                         !file.written ? "capture file"
                         : !shown      ? overlay->name
                                       : "open of the file");
            return 1;
        }
        std::printf("run %d: opened %.1f ms, written %.1f ms, %s %.1f ms\n", run + 1, *file.opened,
                    *file.written, overlay->name, *shown);
        std::fflush(stdout);
        opened.push_back(*file.opened), written.push_back(*file.written), painted.push_back(*shown);
        if (!close_overlay(display, *overlay, probe, before)) {
            std::fprintf(stderr, "bench_desktop_overlay: run %d: the %s did not close\n", run + 1,
                         overlay->name);
            return 1;
        }
    }
    const std::vector<double> later(painted.begin() + 1, painted.end());
    std::printf(
        "median: opened %.1f ms, written %.1f ms, %s %.1f ms (%.1f-%.1f); first open %.1f ms, later "
        "opens %.1f ms\n",
        median(opened), median(written), overlay->name, median(painted),
        *std::min_element(painted.begin(), painted.end()),
        *std::max_element(painted.begin(), painted.end()), painted.front(), median(later));
    XCloseDisplay(display);
    return 0;
}
