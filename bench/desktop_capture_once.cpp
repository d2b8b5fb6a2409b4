// One capture of the monitor under the pointer as a whole process, to set beside other
// capture programs: the program's own X11 capture and its PNG or JPEG (quality 75) writer,
// chosen by the path's extension. Prints the milliseconds of the capture and the write
// alone, without the process's start and end.   bench_desktop_capture_once PATH
#include <chrono>
#include <cstdio>

#include "fw/desktop.h"
#include "fw/failure.h"
#include "screenshot/capture.h"
#include "x11_desktop.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_desktop_capture_once PATH\n");
        return 2;
    }
    try {
        fw::gtk::X11Desktop desktop([](const fw::gtk::OwnWindowRequest&) {});
        const auto start = std::chrono::steady_clock::now();
        tavrel_desktop::screenshot::capture_screen_to(desktop, argv[1]);
        const std::chrono::duration<double, std::milli> inside = std::chrono::steady_clock::now() - start;
        std::printf("%.1f\n", inside.count());
    } catch (const fw::Failure& failure) {
        std::fprintf(stderr, "bench_desktop_capture_once: %s\n", failure.what());
        return 1;
    }
    return 0;
}
