#include "screenshot/capture.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "fw/desktop.h"
#include "fw/paths.h"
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

std::string screenshot_path(const fw::AppHandle& app) {
    const std::filesystem::path folder = app.path().app_local_data_dir();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) fw::fail("cannot create " + folder.string() + ": " + error.message());
    return (folder / "screenshot.png").string();
}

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
