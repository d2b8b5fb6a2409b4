/*
 * Fills in window builders in layers: dialog and toolbar_like start from framed_page and set a few
 * more fields, while overlay starts from a fresh builder. A change to framed_page therefore
 * reaches those two but not the overlays. No window is opened here; the caller gets the builder by
 * value and can still adjust it.
 */
#include "window/builders.h"

#include "build_settings.h"

namespace tavrel_desktop::window {

fw::WindowBuilder framed_page(const std::string& label, const std::string& route) {
    fw::WindowBuilder builder;
    builder.label = label;
    builder.route = route;
    builder.title = build::product_name;
    builder.accept_first_mouse = true;
    builder.resizable = false;
    builder.transparent = true;
    builder.decorations = false;
    return builder;
}

fw::WindowBuilder dialog(const std::string& label, const std::string& route) {
    auto builder = framed_page(label, route);
    builder.inner_size = fw::LogicalSize{400, 500};
    builder.always_on_top = true;
    return builder;
}

fw::WindowBuilder toolbar_like(const std::string& label, const std::string& route) {
    auto builder = framed_page(label, route);
    builder.skip_taskbar = true;
    builder.closable = false;
    builder.always_on_top = true;
    return builder;
}

// Does not start from framed_page, so the title and accept_first_mouse keep the builder's
// defaults.
fw::WindowBuilder overlay(const std::string& label, const std::string& route) {
    fw::WindowBuilder builder;
    builder.label = label;
    builder.route = route;
    builder.skip_taskbar = true;
    builder.resizable = false;
    builder.closable = false;
    builder.transparent = true;
    builder.decorations = false;
    return builder;
}

}  // namespace tavrel_desktop::window
