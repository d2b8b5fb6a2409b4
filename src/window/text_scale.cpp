#include "window/text_scale.h"

#include "fw/app.h"
#include "fw/desktop.h"
#include "fw/failure.h"

namespace tavrel_desktop::window {

std::optional<double> text_scale_factor(fw::DesktopServices& desktop) {
    if (!desktop.text_scale_settings_available()) return std::nullopt;
    return desktop.text_scale_factor();
}

void apply_text_scale_zoom(const fw::Window& window) {
    const auto factor = text_scale_factor(window.app().desktop());
    if (!factor || *factor == 1.0) return;
    try {
        window.with_webview([f = *factor](fw::WebView& webview) { set_webview_zoom(f, webview); });
    } catch (const fw::Failure&) {
        // The window went before the zoom could be handed over: there is nothing to zoom.
    }
}

void set_webview_zoom(double factor, fw::WebView& webview) { webview.set_zoom(1.0 / factor); }

}  // namespace tavrel_desktop::window
