// The floating toolbar and its pop-up of further tools.
#include "fw/desktop.h"
#include "window/builders.h"
#include "window/frame.h"
#include "window/hwnd.h"
#include "window/labels.h"
#include "window/text_scale.h"
#include "window/toolbar_guard.h"
#include "window/window.h"

namespace tavrel_desktop::window {
namespace {

/// Measured from the desktop's origin, not from the monitor's corner: the toolbar lands in
/// the lower right of the monitor only when that monitor starts at the origin.
fw::PhysicalPosition toolbar_home(const fw::Monitor& monitor) {
    return {static_cast<int32_t>(monitor.size.width) - 300,
            static_cast<int32_t>(monitor.size.height) - 300};
}

void add_layered_style(const fw::Window& window) {
    const auto hwnd = window_hwnd(window);
    if (!hwnd) return;
    fw::DesktopServices& desktop = window.app().desktop();
    const int32_t style = desktop.get_window_long(*hwnd, fw::GWL_EXSTYLE);
    static_cast<void>(desktop.set_window_long(*hwnd, fw::GWL_EXSTYLE, style | fw::WS_EX_LAYERED));
}

/// The pop-up's position is given in page pixels; an enlarged text size enlarges those.
fw::LogicalPosition text_scaled(fw::DesktopServices& desktop, double x, double y) {
    const auto factor = text_scale_factor(desktop);
    if (!factor || *factor == 1.0) return {x, y};
    return {x * *factor, y * *factor};
}

constexpr char toolbar_more_route[] = "/toolbar/more";

}  // namespace

void create_toolbar_window(const fw::AppHandle& app) {
    auto builder = toolbar_like(label::toolbar, "/toolbar");
    // The toolbar is what the presenter looks for when the program starts.
    builder.loads_first = true;
    const fw::Window window = app.build_window(builder);
    window.set_size(fw::LogicalSize{80, 80});
    apply_text_scale_zoom(window);
    extend_frame(window);
    const auto monitor = window.current_monitor();
    if (!monitor) return;
    window.set_position(toolbar_home(*monitor));
    add_layered_style(window);
    app.spawn_thread([app] { toolbar_watchdog(app); });
}

void create_toolbar_more_window(const fw::AppHandle& app, bool protect, const std::string& tools,
                                double width, double height, double x, double y) {
    if (app.get_window(label::toolbar_more)) return;
    auto builder = toolbar_like(label::toolbar_more, std::string(toolbar_more_route) + "?" + tools);
    builder.content_protected = protect;
    const fw::Window window = app.build_window(builder);
    window.set_size(fw::LogicalSize{width, height});
    window.set_position(text_scaled(app.desktop(), x, y));
    apply_text_scale_zoom(window);
    extend_frame(window);
}

void make_toolbar_more_ahead(const fw::AppHandle& app) {
    app.build_window_ahead(toolbar_like(label::toolbar_more, toolbar_more_route));
}

}  // namespace tavrel_desktop::window
