// Apart from the capture itself: a process that only captures needs none of the
// application handle's machinery.
#include <filesystem>
#include <system_error>

#include "fw/app.h"
#include "fw/failure.h"
#include "fw/paths.h"
#include "screenshot/capture.h"

namespace tavrel_desktop::screenshot {

std::string screenshot_path(const fw::AppHandle& app) {
    const std::filesystem::path folder = app.path().app_local_data_dir();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) fw::fail("cannot create " + folder.string() + ": " + error.message());
    return (folder / "screenshot.png").string();
}

}  // namespace tavrel_desktop::screenshot
