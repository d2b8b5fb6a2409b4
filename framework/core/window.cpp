// Window requests and queries, each through the core's main-thread rule. Logical values
// are turned into physical ones with the window's scale factor on the main thread, when
// the request is carried out. The pointer overlay's follower asks for the handle, the
// size and the closable flag a hundred times a second: from other threads these are
// answered from what the backend keeps, when it keeps them and no request is still queued.
#include "fw/window.h"

#include <cmath>
#include <limits>

#include "fw/app_core.h"

namespace fw {

namespace {

// Passes window operations to the AppCore, mostly as lambdas that run against a Backend and name
// the window by its id. Setters and actions go through request and hand nothing back, while
// getters go through query and return its value; close is a call of its own on the core. The
// lambdas capture the id and arguments by value rather than the Window, so they do not need this
// object to live on. Logical sizes and positions pass through rounded, which keeps them within the
// target integer type.
template <class T> T rounded(double value) {
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    double r = std::round(value);
    // The range is tested before the cast because converting an out-of-range double is undefined.
    // For uint32_t, -3.2 becomes 0; for int32_t, 3e9 becomes 2147483647.
    if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

}  // namespace

// Holding the shared pointer keeps the core alive for as long as a copy of this Window exists.
Window::Window(std::shared_ptr<AppCore> app, uint64_t id, std::string label)
    : app_(std::move(app)), id_(id), label_(std::move(label)) {}

void Window::set_size(LogicalSize size) const {
    app_->request(id_, [id = id_, size](Backend& b) {
        double scale = b.scale_factor(id);
        // At a scale of 1.5, 800 by 600 becomes 1200 by 900; a negative size becomes 0.
        b.set_size(id, {rounded<uint32_t>(size.width * scale), rounded<uint32_t>(size.height * scale)});
    });
}

// Already in the backend's unit, so the size is passed on without scaling or clamping.
void Window::set_size(PhysicalSize size) const {
    app_->request(id_, [id = id_, size](Backend& b) { b.set_size(id, size); });
}

void Window::set_position(LogicalPosition position) const {
    app_->request(id_, [id = id_, position](Backend& b) {
        double scale = b.scale_factor(id);
        // Signed, as places left of or above the origin are valid: -100.5 at a scale of 1.25 is
        // -125.625 and becomes -126.
        b.set_position(id, {rounded<int32_t>(position.x * scale), rounded<int32_t>(position.y * scale)});
    });
}

void Window::set_position(PhysicalPosition position) const {
    app_->request(id_, [id = id_, position](Backend& b) { b.set_position(id, position); });
}

void Window::center() const {
    app_->request(id_, [id = id_](Backend& b) { b.center(id); });
}

void Window::show() const {
    app_->request(id_, [id = id_](Backend& b) { b.set_visible(id, true); });
}

void Window::hide() const {
    app_->request(id_, [id = id_](Backend& b) { b.set_visible(id, false); });
}

void Window::unminimize() const {
    app_->request(id_, [id = id_](Backend& b) { b.set_minimized(id, false); });
}

void Window::minimize() const {
    app_->request(id_, [id = id_](Backend& b) { b.set_minimized(id, true); });
}

void Window::set_focus() const {
    app_->request(id_, [id = id_](Backend& b) { b.set_focus(id); });
}

void Window::set_closable(bool closable) const {
    app_->request(id_, [id = id_, closable](Backend& b) { b.set_closable(id, closable); });
}

void Window::set_always_on_top(bool on_top) const {
    app_->request(id_, [id = id_, on_top](Backend& b) { b.set_always_on_top(id, on_top); });
}

void Window::set_keyboard_grab(bool grab) const {
    app_->request(id_, [id = id_, grab](Backend& b) { b.set_keyboard_grab(id, grab); });
}

void Window::set_content_protected(bool protect) const {
    app_->request(id_, [id = id_, protect](Backend& b) { b.set_content_protected(id, protect); });
}

void Window::set_ignore_cursor_events(bool ignore) const {
    app_->request(id_, [id = id_, ignore](Backend& b) { b.set_ignore_cursor_events(id, ignore); });
}

void Window::set_fullscreen(bool fullscreen) const {
    app_->request(id_, [id = id_, fullscreen](Backend& b) { b.set_fullscreen(id, fullscreen); });
}

void Window::eval(const std::string& script) const { app_->eval(id_, script); }

void Window::when_page_ready(std::function<void()> code) const {
    app_->when_page_ready(id_, std::move(code));
}

// The function runs inside the request, so whatever it captures by reference must live until then.
// It must not be empty, since calling an empty std::function throws.
void Window::with_webview(std::function<void(WebView&)> code) const {
    app_->request(id_, [id = id_, code = std::move(code)](Backend& b) { code(b.webview(id)); });
}

void Window::close() const { app_->close(id_); }

double Window::scale_factor() const {
    // A page's pointer command asks for this on every call: with one factor for every
    // window it is answered on the caller's thread, without a trip to the main thread.
    if (const auto shared = app_->backend().shared_scale_factor(); shared && app_->has_window(id_))
        return *shared;
    return app_->query<double>(id_, [id = id_](Backend& b) { return b.scale_factor(id); });
}

PhysicalPosition Window::inner_position() const {
    return app_->query<PhysicalPosition>(id_, [id = id_](Backend& b) { return b.inner_position(id); });
}

PhysicalSize Window::inner_size() const {
    if (const auto known = app_->known_window(id_)) return known->inner_size;
    return app_->query<PhysicalSize>(id_, [id = id_](Backend& b) { return b.inner_size(id); });
}

bool Window::is_closable() const {
    if (const auto known = app_->known_window(id_)) return known->closable;
    return app_->query<bool>(id_, [id = id_](Backend& b) { return b.is_closable(id); });
}

bool Window::is_visible() const {
    return app_->query<bool>(id_, [id = id_](Backend& b) { return b.is_visible(id); });
}

bool Window::is_always_on_top() const {
    return app_->query<bool>(id_, [id = id_](Backend& b) { return b.is_always_on_top(id); });
}

bool Window::is_fullscreen() const {
    return app_->query<bool>(id_, [id = id_](Backend& b) { return b.is_fullscreen(id); });
}

// An empty result is a regular answer: the backend found no monitor for the window.
std::optional<Monitor> Window::current_monitor() const {
    return app_->query<std::optional<Monitor>>(id_,
                                               [id = id_](Backend& b) { return b.current_monitor(id); });
}

// The id goes to query only; the backend's list is not narrowed to this window.
std::vector<Monitor> Window::available_monitors() const {
    return app_->query<std::vector<Monitor>>(id_, [](Backend& b) { return b.available_monitors(); });
}

AppHandle Window::app() const { return AppHandle(app_); }

RawHandle Window::hwnd() const {
    if (const auto known = app_->known_window(id_)) return known->handle;
    return app_->query<RawHandle>(id_, [id = id_](Backend& b) { return b.native_handle(id); });
}

}  // namespace fw
