/*
 * Builds the countdown window from one set of settings, whether it is opened now or made ahead, so
 * both requests describe the same window.
 */
#include "window/countdown.h"

#include "window/labels.h"
#include "window/text_scale.h"

namespace tavrel_desktop::window {

namespace {

fw::WindowBuilder countdown_builder() {
    fw::WindowBuilder builder;
    builder.label = label::countdown;
    builder.route = "/countdown";
    builder.min_inner_size = fw::LogicalSize{100, 100};
    builder.inner_size = fw::LogicalSize{960, 640};
    builder.decorations = false;
    builder.transparent = true;
    builder.always_on_top = true;
    builder.center = true;
    return builder;
}

}  // namespace

void toggle_countdown_window(const fw::AppHandle& app) {
    // An open window is only closed; the build below is reached when no window has this label.
    if (const auto open = app.get_window(label::countdown)) return open->close();
    apply_text_scale_zoom(app.build_window(countdown_builder()));
}

void make_countdown_ahead(const fw::AppHandle& app) { app.build_window_ahead(countdown_builder()); }

}  // namespace tavrel_desktop::window
