// The simulated backend: the main loop, process-wide services and what the system raises.
#include "fw_sim/sim_backend.h"

#include <algorithm>
#include <thread>

#include "fw/failure.h"
#include "fw/paths.h"
#include "sim_webview.h"

namespace fw::sim {

// Carries what the simulated system raises to the BackendHost, and the application's requests to
// the desktop's shell. Window, page, shortcut and tray events go through deliver(), which posts
// them to the scheduler, so the host gets them on the main thread when the loop pumps. Mouse
// events differ: their hook runs on a thread of its own. Hooks, tray and exit state sit behind
// mutex_, which is released before a hook is called.
SimBackend::SimBackend(std::shared_ptr<SimDesktop> desktop) : desktop_(std::move(desktop)) {
    install_globals();
    desktop_->add_event_sink(this, [this](uint64_t id, const WindowEvent& event) {
        deliver(id, [id, event](BackendHost& host) { host.window_event(id, event); });
    });
}

SimBackend::~SimBackend() {
    desktop_->remove_event_sink(this);
    // Another backend may have installed its own scheduler since; clearing that one would stop its
    // thread counts.
    if (activity_observer() == &desktop_->scheduler()) install_activity_observer(nullptr);
}

void SimBackend::install_globals() { install_activity_observer(&desktop_->scheduler()); }

void SimBackend::deliver(uint64_t id, std::function<void(BackendHost&)> event) {
    // The checks run with the posted work because a window can close between the raise and the
    // pump; its late events are then dropped. Id 0 marks an event tied to no window, such as a
    // shortcut.
    desktop_->scheduler().post([this, id, event = std::move(event)] {
        if (host_ == nullptr) return;
        if (id != 0 && !desktop_->window(id)) return;  // raised by a window that has gone
        event(*host_);
    });
}

void SimBackend::deliver_page_message(uint64_t window_id, const std::string& text) {
    deliver(window_id, [window_id, text](BackendHost& host) { host.page_message(window_id, text, 0); });
}

void SimBackend::reload_page(uint64_t window_id) {
    deliver(window_id, [this, window_id](BackendHost& host) {
        host.page_loading(window_id);
        // Read when the work runs, so a change made after the reload was requested still counts.
        if (desktop_->pages_say_ready()) host.page_ready(window_id);
    });
}

bool SimBackend::press(const Accelerator& chord) {
    // As on X11, a grab ends when its window is hidden.
    const auto windows = desktop_->windows();
    const bool keyboard_held = std::any_of(windows.begin(), windows.end(), [](const SimWindow& w) {
        return w.keyboard_grabbed && w.visible;
    });
    // True means the press was queued, not that the host has handled it.
    if (keyboard_held || !desktop_->shell().is_grabbed(chord)) return false;
    deliver(0, [chord](BackendHost& host) { host.shortcut_pressed(chord); });
    return true;
}

void SimBackend::deliver_tray_event(const TrayEvent& event) {
    deliver(0, [event](BackendHost& host) { host.tray_event(event); });
}

void SimBackend::user_close(uint64_t window_id) {
    deliver(window_id, [this, window_id](BackendHost& host) {
        host.window_event(window_id, CloseRequested{});
        // The handler has just run and may have closed the window or changed closable, so the
        // window is read afresh.
        auto window = desktop_->window(window_id);
        if (window && window->closable) close_window(window_id);
    });
}

bool SimBackend::deliver_mouse_event(const MouseEvent& event) {
    std::function<void(const MouseEvent&)> hook;
    {
        std::lock_guard lock(mutex_);
        hook = mouse_hook_;
    }
    if (!hook) return false;
    // Counted before the thread exists; otherwise a settle could find the system quiescent with
    // the hook still to run. The detached thread shares ownership of the desktop, as it may
    // outlive this backend.
    desktop_->scheduler().own_thread_announced();
    std::thread([hook, event, desktop = desktop_] {
        run_guarded([&] { hook(event); });
        desktop->scheduler().own_thread_ended();
    }).detach();
    return true;
}

std::optional<int> SimBackend::stop_code() const {
    std::lock_guard lock(mutex_);
    return stop_code_;
}

bool SimBackend::is_main_thread() const { return desktop_->scheduler().is_main_thread(); }

void SimBackend::post(std::function<void()> work) { desktop_->scheduler().post(std::move(work)); }

int SimBackend::run() {
    // The loop is the test's: run() settles once and hands control back.
    desktop_->scheduler().settle();
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        hook = run_hook_;
    }
    // Called without mutex_ because the hook may call stop(), which locks it. The code is read
    // afterwards, so a stop from the hook counts.
    if (hook) hook();
    return stop_code().value_or(0);
}

void SimBackend::set_run_hook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    run_hook_ = std::move(hook);
}

void SimBackend::stop(int code) {
    std::lock_guard lock(mutex_);
    stop_code_ = code;
}

void SimBackend::exit_process(int code) {
    {
        std::lock_guard lock(mutex_);
        // The first code stays: exit_process(3) and then exit_process(0) leave exit_code() at 3,
        // though the second ProcessExit carries 0.
        if (!exit_code_) exit_code_ = code;
    }
    throw ProcessExit{code};
}

void SimBackend::restart_process() {
    {
        std::lock_guard lock(mutex_);
        restarted_ = true;
    }
    exit_process(0);
}

std::optional<int> SimBackend::exit_code() const {
    std::lock_guard lock(mutex_);
    return exit_code_;
}

bool SimBackend::restarted() const {
    std::lock_guard lock(mutex_);
    return restarted_;
}

PathResolver SimBackend::paths(const std::string& identifier) {
    auto home = desktop_->home();
    return PathResolver(identifier, home / ".config", home / ".local" / "share", desktop_->resource_dir(),
                        home / ".run");
}

Autostart& SimBackend::autostart(const std::string& product_name) {
    // The desktop has one entry, so a later call with another name also changes what earlier
    // references show.
    desktop_->shell().autostart().set_product_name(product_name);
    return desktop_->shell().autostart();
}

void SimBackend::create_tray(const TrayIcon& icon) {
    std::lock_guard lock(mutex_);
    tray_ = icon;
}

void SimBackend::remove_tray() {
    std::lock_guard lock(mutex_);
    tray_.reset();
}

std::optional<TrayIcon> SimBackend::tray() const {
    std::lock_guard lock(mutex_);
    return tray_;
}

void SimBackend::open_url(const std::string& url) { desktop_->shell().open_url(url); }

void SimBackend::notify(const std::string& identifier, const std::string& body) {
    desktop_->shell().notify(identifier, body);
}

std::optional<std::string> SimBackend::save_dialog(const SaveDialogOptions& options) {
    return desktop_->shell().run_save_dialog(options);
}

bool SimBackend::install_mouse_hook(std::function<void(const MouseEvent&)> callback) {
    // A refused install leaves an earlier hook in place.
    if (desktop_->shell().mouse_hook_fails()) return false;
    std::lock_guard lock(mutex_);
    mouse_hook_ = std::move(callback);
    return true;
}

}  // namespace fw::sim
