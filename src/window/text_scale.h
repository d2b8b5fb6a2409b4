#pragma once
// The desktop's text-size setting and the page zoom that compensates for it: pages are
// laid out for 100 % text, so an enlarged text size would otherwise overflow them.
#include <optional>

#include "fw/desktop.h"
#include "fw/window.h"

namespace tavrel_desktop::window {

/// The text-scale factor; none when the settings cannot be reached at all (no correction).
/// A factor that cannot be read raises a Failure.
std::optional<double> text_scale_factor(fw::DesktopServices& desktop);

/// Hands the zoom 1 / factor to the window's web view on the main thread, unless the
/// factor is exactly 1.0 or the settings cannot be reached. A hand-over that is refused
/// (the window is gone) is dropped.
void apply_text_scale_zoom(const fw::Window& window);

/// Sets the web view's zoom to 1 / factor (1.25 gives 0.8).
void set_webview_zoom(double factor, fw::WebView& webview);

}  // namespace tavrel_desktop::window
