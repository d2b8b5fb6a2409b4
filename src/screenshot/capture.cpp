#include "screenshot/capture.h"

#include <mutex>

#include "fw/desktop.h"
#include "fw/failure.h"
#include "screenshot/image_file.h"

namespace tavrel_desktop::screenshot {
namespace {

// The last picture's memory is kept for the next capture: a monitor picture is large
// enough that fresh memory costs more in page faults than its whole encoding.
struct Picture {
    std::mutex lock;
    fw::Image image;
};

Picture& kept_picture() {
    static Picture picture;
    return picture;
}

}  // namespace

void capture_screen_to(fw::DesktopServices& desktop, const std::string& path) {
    fw::Point pointer;
    desktop.get_cursor_pos(pointer);  // a failure leaves (0, 0)
    const auto monitor = desktop.monitor_from_point(pointer);
    if (!monitor) fw::fail("no monitor holds the pointer");
    Picture& picture = kept_picture();
    std::lock_guard hold(picture.lock);
    desktop.capture_monitor_into(*monitor, picture.image);
    write_image_file(path, picture.image);
}

}  // namespace tavrel_desktop::screenshot
