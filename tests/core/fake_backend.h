#pragma once
// A tiny in-test backend: a main-thread queue pumped by the test, windows as records, and
// every operation written to a list in the order carried out.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "fw/backend.h"
#include "fw/clock.h"
#include "fw/desktop.h"
#include "fw/xdg_autostart.h"

namespace fw::testing {

struct FakeWindow {
    WindowBuilder builder;
    std::string url;
    bool visible = true;
    bool minimized = false;
    bool on_top = false;
    double scale = 1.0;
    PhysicalSize size;
    PhysicalPosition position;
    std::vector<std::string> scripts;
    /// How many scripts had gone to the page when the backend heard that it is ready.
    std::optional<std::size_t> ready_after_scripts;
};

class FakeBackend : public Backend, public ShortcutGrabber {
public:
    explicit FakeBackend(std::filesystem::path home);

    // Test controls (thread-safe unless noted).
    /// Runs queued main-thread work until the queue is empty (main thread only).
    void run_pending();
    std::vector<std::string> operations();
    std::size_t queued();
    FakeWindow window(uint64_t id);
    BackendHost& host() { return *host_; }
    std::set<std::string> refused_chords;
    std::vector<std::string> grabs;
    std::optional<int> exit_code;
    bool tray_shown = false;
    /// Whether windows are made ahead, and whether one made ahead is ready to be taken.
    bool keeps_ahead = false;
    bool ahead_ready = true;
    /// Whether a window's page says it is ready as soon as the window is built.
    bool pages_say_ready = true;

    void attach(BackendHost& host) override { host_ = &host; }
    bool is_main_thread() const override { return std::this_thread::get_id() == main_; }
    void post(std::function<void()> work) override;
    int run() override;
    void stop(int code) override;
    // A [[noreturn]] function may leave by an exception but must never return to its caller, which
    // would be undefined behaviour.
    [[noreturn]] void exit_process(int code) override;
    [[noreturn]] void restart_process() override;

    DesktopServices& desktop() override;
    Clock& clock() override { return clock_; }
    ShortcutGrabber& shortcut_grabber() override { return *this; }
    PathResolver paths(const std::string& identifier) override;
    Autostart& autostart(const std::string& product_name) override;

    void create_window(uint64_t id, const WindowBuilder& builder, const std::string& url) override;
    void close_window(uint64_t id) override;
    bool keeps_windows_ahead() const override { return keeps_ahead; }
    void create_window_ahead(uint64_t id, const WindowBuilder& builder, const std::string& url) override;
    bool take_window_ahead(uint64_t id, const WindowBuilder& builder) override;
    void set_size(uint64_t id, PhysicalSize size) override;
    void set_position(uint64_t id, PhysicalPosition position) override;
    void center(uint64_t id) override { record(id, "center"); }
    void set_visible(uint64_t id, bool visible) override;
    void set_minimized(uint64_t id, bool minimized) override;
    void set_focus(uint64_t id) override { record(id, "focus"); }
    void set_closable(uint64_t id, bool) override { record(id, "closable"); }
    void set_always_on_top(uint64_t id, bool on_top) override;
    void set_content_protected(uint64_t id, bool) override { record(id, "protect"); }
    void set_ignore_cursor_events(uint64_t id, bool) override { record(id, "ignore"); }
    void set_fullscreen(uint64_t id, bool) override { record(id, "fullscreen"); }
    void start_dragging(uint64_t id) override { record(id, "drag"); }
    void set_keyboard_grab(uint64_t id, bool) override { record(id, "keyboard grab"); }
    void eval(uint64_t id, const std::string& script) override;
    WebView& webview(uint64_t id) override;
    void page_said_ready(uint64_t id) override;

    double scale_factor(uint64_t id) override { return window(id).scale; }
    PhysicalPosition inner_position(uint64_t id) override { return window(id).position; }
    PhysicalSize inner_size(uint64_t id) override { return window(id).size; }
    bool is_closable(uint64_t) override { return true; }
    bool is_visible(uint64_t id) override { return window(id).visible; }
    bool is_always_on_top(uint64_t id) override { return window(id).on_top; }
    bool is_fullscreen(uint64_t) override { return false; }
    std::optional<Monitor> current_monitor(uint64_t) override { return std::nullopt; }
    std::vector<Monitor> available_monitors() override { return {}; }
    RawHandle native_handle(uint64_t id) override { return {HandleKind::Win32, id}; }
    /// With `keeps_known_windows`, what the windows are as carried out, on any thread.
    std::optional<KnownWindow> known_window(uint64_t id) const override;
    std::atomic<bool> keeps_known_windows{false};

    void create_tray(const TrayIcon&) override { tray_shown = true; }
    void remove_tray() override { tray_shown = false; }
    // Id 0 marks an operation that belongs to no window; the first window in the threading tests
    // has id 1.
    void open_url(const std::string& url) override { record(0, "open " + url); }
    void notify(const std::string&, const std::string& body) override { record(0, "notify " + body); }
    std::optional<std::string> save_dialog(const SaveDialogOptions&) override { return std::nullopt; }
    bool install_mouse_hook(std::function<void(const MouseEvent&)>) override { return true; }

    bool grab(const Accelerator& chord) override;
    void release(const Accelerator& chord) override;

    /// Sets a window's scale factor (main thread).
    void set_scale(uint64_t id, double scale);

private:
    // Time stands still at 0 and sleeping returns at once, so a loop that waits for now() to
    // advance would not end on this clock.
    struct NoSleepClock : Clock {
        std::chrono::milliseconds now() override { return std::chrono::milliseconds(0); }
        void sleep_for(std::chrono::milliseconds) override {}
    };
    void record(uint64_t id, const std::string& what);

    std::thread::id main_ = std::this_thread::get_id();
    std::filesystem::path home_;
    BackendHost* host_ = nullptr;
    NoSleepClock clock_;
    std::unique_ptr<XdgAutostart> autostart_;
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
    std::map<uint64_t, FakeWindow> windows_;
    std::vector<std::string> operations_;
    std::optional<int> stopped_;
};

}  // namespace fw::testing
