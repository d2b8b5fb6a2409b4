#include "window/page_scripts.h"

#include "util/js_string.h"
#include "window/labels.h"

namespace tavrel_desktop::window {

std::string switch_tool_script(std::string_view name) {
    return "window.switchTool('" + util::js_string_body(name) + "')";
}

bool clear_canvas(const fw::AppHandle& app) {
    const auto canvas = app.get_window(label::canvas);
    if (canvas) canvas->eval(clear_canvas_script);
    return canvas.has_value();
}

}  // namespace tavrel_desktop::window
