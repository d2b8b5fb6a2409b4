/*
 * Asks for a file name, then captures the screen to that file while the cursor window and the
 * toolbar are kept out of the picture. Protection goes on before the pause and comes off after the
 * capture, so the three steps must stay in this order.
 */
#include "command/save_screenshot.h"

#include <array>
#include <ctime>

#include "fw/clock.h"
#include "screenshot/capture.h"
#include "screenshot/protection.h"
#include "state/toolbar_state.h"
#include "window/labels.h"

namespace tavrel_desktop::command {
namespace {

using namespace std::chrono_literals;

// The pause lets the desktop redraw without the protected windows before the capture.
constexpr auto settle_pause = 500ms;
const std::array<std::string, 1> left_out = {window::label::cursor};

}  // namespace

std::string default_screenshot_name(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // The text is 19 characters for a four-digit year, as in 2031-04-05_06-07-08, so it fits the
    // buffer with its terminator.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return "tavrel_" + std::string(text, length) + ".jpeg";
}

void save_screenshot(const fw::AppHandle& app) {
    fw::SaveDialogOptions options;
    options.title = "保存图片";
    options.default_name = default_screenshot_name(std::chrono::system_clock::now());
    options.filter_name = "*.jpeg";
    options.extensions = {"jpeg"};
    const auto path = app.save_dialog(options);
    if (!path) return;
    app.state<state::ToolbarState>();  // a missing state ends the flow before any change
    const bool toolbar_protected = screenshot::protect_for_capture(app, left_out);
    app.clock().sleep_for(settle_pause);
    screenshot::capture_screen_to(app.desktop(), *path);
    // Takes the same list and the result of the protect call, so both calls must agree on the
    // windows.
    screenshot::unprotect_after_capture(app, left_out, toolbar_protected);
    app.notify("屏幕截图保存成功");
}

}  // namespace tavrel_desktop::command
