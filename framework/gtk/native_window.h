#pragma once
// One window of the application: its GTK window and the web view showing its page.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "fw/geometry.h"
#include "fw/window.h"

namespace fw::gtk {

/// The page's zoom, kept until the window has its view.
class PageView final : public fw::WebView {
public:
    void attach(WebKitWebView* view) {
        view_ = view;
        webkit_web_view_set_zoom_level(view_, zoom_);
    }
    void set_zoom(double factor) override {
        zoom_ = factor;
        if (view_) webkit_web_view_set_zoom_level(view_, factor);
    }
    double zoom() const override { return view_ ? webkit_web_view_get_zoom_level(view_) : zoom_; }

private:
    WebKitWebView* view_ = nullptr;
    double zoom_ = 1.0;
};

struct NativeWindow {
    NativeWindow(uint64_t id_, GtkWidget* window_) : id(id_), window(window_) {}
    GtkWindow* gtk_window() const { return GTK_WINDOW(window); }

    uint64_t id;
    GtkWidget* window;              ///< owned by GTK's list of top-level windows
    WebKitWebView* view = nullptr;  ///< none until its page is made (see GtkBackend::run)
    PageView page;
    bool resizable = true;
    std::optional<LogicalSize> min_size;
    bool closable = true;
    bool always_on_top = false;
    /// Click-through: the window has an empty input shape (and is unmanaged).
    bool click_through = false;
    /// Override-redirect: the window manager neither places nor stacks it; we do (see
    /// unmanaged_windows.cpp).
    bool unmanaged = false;
    /// Waiting for the window manager to let go before mapping as override-redirect.
    bool remap_pending = false;
    bool show_after_remap = false;
    bool focus_after_remap = false;
    bool fullscreen = false;
    /// The size last asked for or reported by the window manager, in GTK's pixels: GTK
    /// applies a resize later, and the queries answer with what was asked at once.
    int width = 0, height = 0;
    /// Where the window was when hidden: a window mapped again is placed anew by the window
    /// manager unless it is told where.
    std::optional<std::pair<int, int>> hidden_at;
    /// The place last asked for (by the host, or by a drag), in GTK's pixels: a size change
    /// keeps the window there.
    std::optional<std::pair<int, int>> requested_at;
    /// Where the primary button last went down in the page, in GTK's screen pixels.
    std::optional<std::pair<double, double>> pressed_at;
    /// While the page drags the window with the primary button held: where the window was
    /// when the drag began.
    std::optional<PhysicalPosition> dragged_from;
    /// It was focused before its view was made: the view takes the focus when it is.
    bool focus_page_when_made = false;
    /// Its view has finished loading the page (or failed to).
    bool page_loaded = false;
    PhysicalPosition last_position{};
    PhysicalSize last_size{};
};

/// Sets the window's size in GTK's (logical) pixels, keeping a fixed window fixed.
void resize_window(NativeWindow& window, int width, int height);

/// An undecorated window exactly over a monitor (the canvas, the spotlight, the magnifier,
/// the screen zoom): one of our overlays.
bool covers_a_monitor(const NativeWindow& window);

}  // namespace fw::gtk
