#pragma once
// A handle to one window of the application. Cheap to copy, usable from any thread.
//
// Threading rule (implemented once, here in the core):
// - a request made on the main thread is carried out at once, before the call returns;
//   made on any other thread it is queued to the main thread, carried out there in the
//   order made, and not waited for;
// - a query is answered at once on the main thread and waited for from any other thread;
// - close() is always queued, also on the main thread, and takes effect at the event
//   loop's next turn.
// Requests and queries on a window that has gone raise a Failure (queued requests for a
// window that is gone by the time they run are dropped).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/geometry.h"
#include "fw/native.h"

namespace fw {

class AppCore;
class AppHandle;

/// What a page's web view offers to code run with it on the main thread.
class WebView {
public:
    virtual ~WebView() = default;
    virtual void set_zoom(double factor) = 0;
    virtual double zoom() const = 0;
};

class Window {
public:
    Window(std::shared_ptr<AppCore> app, uint64_t id, std::string label);

    const std::string& label() const noexcept { return label_; }
    uint64_t id() const noexcept { return id_; }
    /// The application the window belongs to.
    AppHandle app() const;

    // Requests.
    void set_size(LogicalSize size) const;
    void set_size(PhysicalSize size) const;
    void set_position(LogicalPosition position) const;
    void set_position(PhysicalPosition position) const;
    void center() const;
    void show() const;
    void hide() const;
    void unminimize() const;
    void minimize() const;
    void set_focus() const;
    void set_closable(bool closable) const;
    void set_always_on_top(bool on_top) const;
    void set_content_protected(bool protect) const;
    void set_ignore_cursor_events(bool ignore) const;
    void set_fullscreen(bool fullscreen) const;
    /// Takes every key press for this window (global hotkeys included) or gives it back.
    /// The system ends the grab when the window is hidden or closed.
    void set_keyboard_grab(bool grab) const;
    /// Runs a script in the page; not waited for, its result and errors are ignored. While
    /// the page loads (until it says it is ready, docs/bridge.md) the script waits, and
    /// scripts run in the order given.
    void eval(const std::string& script) const;
    /// Runs `code` on the main thread once the page has said it is ready (at once when it
    /// has), in order with the scripts waiting for it; dropped if the window goes first.
    void when_page_ready(std::function<void()> code) const;
    /// Runs code with the page's web view on the main thread (a request).
    void with_webview(std::function<void(WebView&)> code) const;
    /// Always queued; takes effect at the loop's next turn.
    void close() const;

    // Queries.
    double scale_factor() const;
    PhysicalPosition inner_position() const;
    PhysicalSize inner_size() const;
    bool is_closable() const;
    bool is_visible() const;
    bool is_always_on_top() const;
    bool is_fullscreen() const;
    std::optional<Monitor> current_monitor() const;
    std::vector<Monitor> available_monitors() const;
    RawHandle hwnd() const;

private:
    std::shared_ptr<AppCore> app_;
    uint64_t id_;
    std::string label_;
};

}  // namespace fw
