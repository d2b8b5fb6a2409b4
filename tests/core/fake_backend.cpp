/*
 * Keeps windows, posted work and a log of operations in memory, so that the framework can run
 * without a real desktop. Posted work waits in a queue until run_pending() or run() executes it on
 * the calling thread. Most window calls change the stored FakeWindow under the mutex, release it
 * and then log through record(), which takes the mutex itself. The host is also called with the
 * mutex released, because it may call straight back into the backend.
 */
#include "fake_backend.h"

#include <utility>

#include "fw/failure.h"
#include "fw/paths.h"

namespace fw::testing {

namespace {

// Answers as a desktop where nothing can be found or changed: queries give false, zero or nothing,
// and the text scale is 1.0. Only a screen capture raises a failure.
struct NullDesktop : DesktopServices {
    bool get_cursor_pos_impl(Point&) override { return false; }
    bool get_cursor_info_impl(CursorInfo&) override { return false; }
    CursorHandle load_cursor_from_file_impl(const std::string&) override { return 0; }
    bool set_system_cursor_impl(CursorHandle, uint32_t) override { return false; }
    Hwnd get_foreground_window_impl() override { return 0; }
    std::string get_class_name_impl(Hwnd) override { return {}; }
    Hwnd get_desktop_window_impl() override { return 0; }
    Hwnd get_shell_window_impl() override { return 0; }
    Hwnd find_window_impl(const std::string&, const std::optional<std::string>&) override { return 0; }
    bool is_window_visible_impl(Hwnd) override { return false; }
    std::optional<Rect> get_window_rect_impl(Hwnd) override { return std::nullopt; }
    bool set_window_pos_impl(const SetWindowPosCall&, const WindowPosIntent&) override { return false; }
    bool set_focus_impl(Hwnd) override { return false; }
    int32_t get_window_long_impl(Hwnd, int) override { return 0; }
    int32_t set_window_long_impl(Hwnd, int, int32_t) override { return 0; }
    bool extend_frame_into_client_area_impl(Hwnd, Margins) override { return false; }
    int16_t get_key_state_impl(int) override { return 0; }
    bool text_scale_settings_available_impl() override { return false; }
    double text_scale_factor_impl() override { return 1.0; }
    std::optional<Monitor> monitor_from_point_impl(Point) override { return std::nullopt; }
    Image capture_monitor_impl(const Monitor&) override { fail("no screen"); }
};

// Ignores the zoom it is given and reports 1.0.
struct NullWebView : WebView {
    void set_zoom(double) override {}
    double zoom() const override { return 1.0; }
};

}  // namespace

FakeBackend::FakeBackend(std::filesystem::path home) : home_(std::move(home)) {}

// Returns only when the queue is empty, so work posted by other work runs in the same call. Work
// that always posts itself again would keep it from returning.
void FakeBackend::run_pending() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            // The item is taken out before it runs. If it throws, it is gone, and the items behind
            // it stay queued for the next call.
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so the work can post, read the log or change windows.
        work();
    }
}

std::vector<std::string> FakeBackend::operations() {
    std::lock_guard lock(mutex_);
    return operations_;
}

std::size_t FakeBackend::queued() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// Gives nothing for an unknown id, and nothing for a known one either while keeps_known_windows is
// false.
std::optional<KnownWindow> FakeBackend::known_window(uint64_t id) const {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(id);
    if (!keeps_known_windows || it == windows_.end()) return std::nullopt;
    return KnownWindow{{HandleKind::Win32, id}, it->second.size, true};
}

// Returns a copy, so a test has to ask again to see later changes. An unknown or closed id raises
// a failure.
FakeWindow FakeBackend::window(uint64_t id) {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(id);
    if (found == windows_.end()) fail("no such fake window");
    return found->second;
}

void FakeBackend::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    posted_.notify_all();
}

// Runs queued work until stop() has been called, then returns its code. Work that was queued
// before the stop is still run first.
int FakeBackend::run() {
    for (;;) {
        run_pending();
        std::unique_lock lock(mutex_);
        // Taking the code also clears it, so a later run() does not stop at once.
        if (stopped_) return *std::exchange(stopped_, std::nullopt);
        // Work posted between run_pending() and taking the lock is not missed, because the
        // condition is tested before the first wait.
        posted_.wait(lock, [&] { return !queue_.empty() || stopped_; });
    }
}

void FakeBackend::stop(int code) {
    std::lock_guard lock(mutex_);
    stopped_ = code;
    posted_.notify_all();
}

// Throws instead of ending the test process, and keeps the code for tests that look at it
// afterwards.
void FakeBackend::exit_process(int code) {
    exit_code = code;
    throw ProcessExit{code};
}

// Unlike exit_process(), leaves its trace in the log as "0 restart" and does not set exit_code.
void FakeBackend::restart_process() {
    record(0, "restart");
    throw ProcessExit{0};
}

DesktopServices& FakeBackend::desktop() {
    // One object serves every FakeBackend, which works because it holds no state.
    static NullDesktop services;
    return services;
}

PathResolver FakeBackend::paths(const std::string& identifier) {
    return PathResolver(identifier, home_ / "config", home_ / "data", home_ / "resources",
                        home_ / "runtime");
}

// Created on the first call and then reused, so the product name of later calls has no effect.
Autostart& FakeBackend::autostart(const std::string& product_name) {
    if (!autostart_)
        autostart_ = std::make_unique<XdgAutostart>(product_name, home_ / "config", "/opt/x");
    return *autostart_;
}

// Writes the window id, a space and the operation, as in "3 close"; 0 is used where no window is
// concerned. It locks the mutex, so a caller must not be holding it.
void FakeBackend::record(uint64_t id, const std::string& what) {
    std::lock_guard lock(mutex_);
    operations_.push_back(std::to_string(id) + " " + what);
}

void FakeBackend::create_window(uint64_t id, const WindowBuilder& builder, const std::string& url) {
    {
        std::lock_guard lock(mutex_);
        FakeWindow created;
        created.builder = builder;
        created.url = url;
        windows_[id] = created;
    }
    record(id, "create " + builder.label);
    // Comes last because the host may run scripts in the window from here, and eval() needs it to
    // be stored already.
    if (pages_say_ready) host_->page_ready(id);
}

// Stores the window hidden and says nothing of its page being ready; that is left to
// take_window_ahead().
void FakeBackend::create_window_ahead(uint64_t id, const WindowBuilder& builder, const std::string& url) {
    {
        std::lock_guard lock(mutex_);
        FakeWindow made;
        made.builder = builder;
        made.url = url;
        made.visible = false;
        windows_[id] = made;
    }
    record(id, "ahead " + builder.label);
}

// Gives a window made ahead its real builder and visibility, keeping the URL it was made with. The
// attempt is logged even when it is refused.
bool FakeBackend::take_window_ahead(uint64_t id, const WindowBuilder& builder) {
    record(id, "take " + builder.label);
    {
        std::lock_guard lock(mutex_);
        if (!ahead_ready) {
            // A refused window is removed altogether, so after false the id is unknown here.
            windows_.erase(id);
            return false;
        }
        windows_.at(id).builder = builder;
        windows_.at(id).visible = builder.visible;
    }
    if (pages_say_ready) host_->page_ready(id);
    return true;
}

// The window is erased before the host is told, so the host already finds it gone. An unknown id
// is still logged and reported.
void FakeBackend::close_window(uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        windows_.erase(id);
    }
    record(id, "close");
    host_->window_destroyed(id);
}

void FakeBackend::set_size(uint64_t id, PhysicalSize size) {
    {
        std::lock_guard lock(mutex_);
        // As in the setters below, at() throws for an unknown id, before anything is logged.
        windows_.at(id).size = size;
    }
    record(id, "size " + std::to_string(size.width) + "x" + std::to_string(size.height));
}

void FakeBackend::set_position(uint64_t id, PhysicalPosition position) {
    {
        std::lock_guard lock(mutex_);
        windows_.at(id).position = position;
    }
    record(id, "position " + std::to_string(position.x) + "," + std::to_string(position.y));
}

void FakeBackend::set_visible(uint64_t id, bool visible) {
    {
        std::lock_guard lock(mutex_);
        windows_.at(id).visible = visible;
    }
    record(id, visible ? "show" : "hide");
}

void FakeBackend::set_minimized(uint64_t id, bool minimized) {
    {
        std::lock_guard lock(mutex_);
        windows_.at(id).minimized = minimized;
    }
    record(id, minimized ? "minimize" : "unminimize");
}

void FakeBackend::set_always_on_top(uint64_t id, bool on_top) {
    {
        std::lock_guard lock(mutex_);
        windows_.at(id).on_top = on_top;
    }
    record(id, on_top ? "top" : "not top");
}

// Scripts are stored in order and not run, and they do not appear in the operations log.
void FakeBackend::eval(uint64_t id, const std::string& script) {
    std::lock_guard lock(mutex_);
    windows_.at(id).scripts.push_back(script);
}

void FakeBackend::page_said_ready(uint64_t id) {
    std::lock_guard lock(mutex_);
    FakeWindow& window = windows_.at(id);
    // Marks how many scripts came before the page was ready: with 2, the first two were sent too
    // early for it.
    window.ready_after_scripts = window.scripts.size();
}

WebView& FakeBackend::webview(uint64_t) {
    static NullWebView view;
    return view;
}

// A refused chord gives false and leaves no entry. Only the key is compared and logged, so chords
// that differ only in their modifiers look the same here.
bool FakeBackend::grab(const Accelerator& chord) {
    std::lock_guard lock(mutex_);
    if (refused_chords.contains(chord.key)) return false;
    grabs.push_back("grab " + chord.key);
    return true;
}

void FakeBackend::release(const Accelerator& chord) {
    std::lock_guard lock(mutex_);
    grabs.push_back("release " + chord.key);
}

// Changes only the stored value: nothing is logged and the host is not told.
void FakeBackend::set_scale(uint64_t id, double scale) {
    std::lock_guard lock(mutex_);
    windows_.at(id).scale = scale;
}

}  // namespace fw::testing
