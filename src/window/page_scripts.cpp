/*
 * Builds the JavaScript that the host evaluates in its pages. Names and paths pass through
 * js_string_body before they land between quotes, while pointer coordinates go in as whole numbers
 * after division by the scale factor, so 1500 at 1.5 becomes 1000.
 */
#include "window/page_scripts.h"

#include "util/js_string.h"
#include "util/saturate.h"
#include "window/labels.h"

namespace tavrel_desktop::window {

std::string switch_tool_script(std::string_view name) {
    return "window.switchTool('" + util::js_string_body(name) + "')";
}

std::string overlay_init_script(fw::Point pointer, double scale_factor, const std::string& path) {
    const int32_t x = util::trunc_to_i32(pointer.x / scale_factor);
    const int32_t y = util::trunc_to_i32(pointer.y / scale_factor);
    return "window.mousePosition = {x: " + std::to_string(x) + ", y: " + std::to_string(y) +
           "};window.screenshot = \"" + util::js_string_body(path) + "\";";
}

bool clear_canvas(const fw::AppHandle& app) {
    // True means only that the window was found; what the script does in the page is not reported.
    const auto canvas = app.get_window(label::canvas);
    if (canvas) canvas->eval(clear_canvas_script);
    return canvas.has_value();
}

}  // namespace tavrel_desktop::window
