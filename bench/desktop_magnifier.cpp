// The magnifier's hotkey in the running program, timed from outside it. With the pointer
// over the photo of the desktop picture (bench_desktop_wallpaper), Ctrl+7 is pressed
// through XTest; the capture file's folder is watched (inotify) for the file being opened
// and then closed after writing, and the screen (the root window, which the compositor
// paints) is polled on two lines through the pointer until the lens shows the enlarged
// picture. Ctrl+7 again closes the lens before the next run.
//   bench_desktop_magnifier FOLDER RUNS
// Prints per run, in milliseconds from the key press: the file opened (capture and
// encoding done), the file written, the lens painted; then the medians.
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

constexpr int reach = 120;  // the lines run this far either side of the pointer
constexpr int inner = 40;   // and leave out the lens's cross in its middle
constexpr auto patience = 30s;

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

void press_ctrl_7(Display* display) {
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L),
                  seven = XKeysymToKeycode(display, XK_7);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, seven, True, CurrentTime);
    XTestFakeKeyEvent(display, seven, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_desktop_magnifier FOLDER RUNS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    const int inotify = inotify_init1(IN_NONBLOCK);
    if (!display || inotify < 0 || inotify_add_watch(inotify, argv[1], IN_OPEN | IN_CLOSE_WRITE) < 0) {
        std::fprintf(stderr, "bench_desktop_magnifier: no X display or cannot watch %s\n", argv[1]);
        return 1;
    }
    const int screen_number = DefaultScreen(display);
    // The middle of the photo, which the enlarged picture changes everywhere.
    const Probe probe{display, RootWindow(display, screen_number),
                      DisplayWidth(display, screen_number) * 5 / 8,
                      DisplayHeight(display, screen_number) * 5 / 8};
    XWarpPointer(display, None, probe.root, 0, 0, 0, 0, probe.x, probe.y);
    XSync(display, False);
    std::vector<double> opened, written, painted;
    for (int run = 0; run < std::atoi(argv[2]); ++run) {
        std::this_thread::sleep_for(1s);  // the last lens's web view is gone
        const auto before = probe.lines();
        drain(inotify);
        const auto start = Clock::now();
        press_ctrl_7(display);
        const FileTimes file = watch_file(inotify, start);
        // The enlarged photo differs from the photo in about 80 % of the line pixels.
        const auto lens = poll_screen(probe, start, [&](const auto& now) {
            const Change c = change(before, now);
            return c.changed > 0.6 && c.white < 0.05;
        });
        if (!file.opened || !file.written || !lens) {
            std::fprintf(stderr, "bench_desktop_magnifier: run %d: no %s\n", run + 1,
                         !file.written ? "capture file"
                         : !lens       ? "lens"
                                       : "open of the file");
            return 1;
        }
        std::printf("run %d: opened %.1f ms, written %.1f ms, lens %.1f ms\n", run + 1, *file.opened,
                    *file.written, *lens);
        std::fflush(stdout);
        opened.push_back(*file.opened), written.push_back(*file.written), painted.push_back(*lens);
        press_ctrl_7(display);
        if (!poll_screen(probe, Clock::now(),
                         [&](const auto& now) { return change(before, now).changed < 0.01; })) {
            std::fprintf(stderr, "bench_desktop_magnifier: run %d: the lens did not close\n", run + 1);
            return 1;
        }
    }
    std::printf("median: opened %.1f ms, written %.1f ms, lens %.1f ms\n", median(opened),
                median(written), median(painted));
    XCloseDisplay(display);
    return 0;
}
