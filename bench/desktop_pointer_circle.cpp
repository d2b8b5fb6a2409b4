// Moves the pointer as a mouse does, for the follower's benchmark: XTest motion, which the
// X server takes as a device's input (with its raw events), not a client's warp. Goes round
// a circle of radius 300 about (X, Y), a step every 10 ms, STEPS steps.
//   bench_desktop_pointer_circle X Y STEPS
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    Display* display = argc == 4 ? XOpenDisplay(nullptr) : nullptr;
    if (!display) {
        std::fprintf(stderr, "usage: bench_desktop_pointer_circle X Y STEPS (on an X display)\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), steps = std::atoi(argv[3]);
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        const double angle = i / 50.0;
        XTestFakeMotionEvent(display, -1, x + static_cast<int>(300 * std::cos(angle)),
                             y + static_cast<int>(300 * std::sin(angle)), CurrentTime);
        XFlush(display);
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
    }
    XCloseDisplay(display);
}
