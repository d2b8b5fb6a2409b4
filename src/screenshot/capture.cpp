#include "screenshot/capture.h"

#include "fw/desktop.h"
#include "fw/failure.h"
#include "screenshot/image_file.h"

namespace tavrel_desktop::screenshot {

void capture_screen_to(fw::DesktopServices& desktop, const std::string& path) {
    fw::Point pointer;
    desktop.get_cursor_pos(pointer);  // a failure leaves (0, 0)
    const auto monitor = desktop.monitor_from_point(pointer);
    if (!monitor) fw::fail("no monitor holds the pointer");
    // Encoded where the desktop read it: a copy would cost a fresh monitor-sized buffer.
    desktop.capture_monitor_with(*monitor,
                                 [&](const fw::ImageView& picture) { write_image_file(path, picture); });
}

}  // namespace tavrel_desktop::screenshot
