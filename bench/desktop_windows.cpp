// Other programs' windows for the follower's benchmark: the pointer overlay's follower
// searches the desktop's window list by class on every pass, so its cost grows with the
// windows open. Opens COUNT small managed windows and keeps them until it is ended or the
// X server goes away.
//   bench_desktop_windows COUNT
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    Display* display = argc == 2 ? XOpenDisplay(nullptr) : nullptr;
    if (!display) {
        std::fprintf(stderr, "usage: bench_desktop_windows COUNT (on an X display)\n");
        return 2;
    }
    std::string name = "bench-window", class_name = "BenchWindow";
    for (int i = 0; i < std::atoi(argv[1]); ++i) {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 30 * i, 30 * i,
                                                  240, 160, 0, 0, 0xe0e0e0);
        XClassHint hint{name.data(), class_name.data()};
        XSetClassHint(display, window, &hint);
        XStoreName(display, window, (name + " " + std::to_string(i + 1)).c_str());
        XMapWindow(display, window);
    }
    for (XEvent event;;) XNextEvent(display, &event);  // Xlib ends the process with the server
}
