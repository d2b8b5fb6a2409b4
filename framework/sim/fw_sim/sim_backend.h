#pragma once
// The simulated backend: carries out the core's window operations and services on a
// SimDesktop. The main thread is the thread that drives the simulation (it created the
// desktop); work posted to it runs when that thread pumps (SimScheduler::settle/advance).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "fw/backend.h"
#include "fw_sim/sim_desktop.h"

namespace fw::sim {

class SimWebView;

class SimBackend final : public Backend {
public:
    /// Installs the desktop's activity observer process-wide.
    explicit SimBackend(std::shared_ptr<SimDesktop> desktop);
    ~SimBackend() override;

    SimDesktop& sim() { return *desktop_; }
    const std::shared_ptr<SimDesktop>& sim_shared() const { return desktop_; }
    BackendHost* host() const { return host_; }

    // What the system reports, raised on the main thread at the next pump.
    void deliver_page_message(uint64_t window_id, const std::string& text);
    /// The window's page loads anew (a reload): it is not ready until it says so, at
    /// once when the desktop's pages say it by themselves.
    void reload_page(uint64_t window_id);
    /// A press of a chord: reaches the program only while it holds the grab and none of
    /// its windows holds the keyboard.
    bool press(const Accelerator& chord);
    void deliver_tray_event(const TrayEvent& event);
    /// The user closes a window with its close button: CloseRequested, then (when the
    /// window is closable) it goes.
    void user_close(uint64_t window_id);
    /// A mouse event, delivered on a thread of the hook's own; false when no hook is set.
    bool deliver_mouse_event(const MouseEvent& event);
    std::optional<int> stop_code() const;
    /// The code the process ended with (on whichever thread it was ended), if it has.
    std::optional<int> exit_code() const;
    bool restarted() const;
    /// Called by run() once the loop has settled, while the application is alive: the
    /// harness takes its handle there and keeps driving after run() returns.
    void set_run_hook(std::function<void()> hook);
    /// The tray icon this program shows, if any.
    std::optional<TrayIcon> tray() const;
    /// Installs this backend's activity observer process-wide again (after another program
    /// on the simulated desktop replaced it).
    void install_globals();

    // fw::Backend.
    void attach(BackendHost& host) override { host_ = &host; }
    bool is_main_thread() const override;
    void post(std::function<void()> work) override;
    int run() override;
    void stop(int code) override;
    [[noreturn]] void exit_process(int code) override;
    /// Records the restart and ends like exit_process(0).
    [[noreturn]] void restart_process() override;
    DesktopServices& desktop() override { return *desktop_; }
    Clock& clock() override { return desktop_->scheduler(); }
    ShortcutGrabber& shortcut_grabber() override { return desktop_->shell(); }
    PathResolver paths(const std::string& identifier) override;
    Autostart& autostart(const std::string& product_name) override;

    void create_window(uint64_t id, const WindowBuilder& builder, const std::string& url) override;
    void close_window(uint64_t id) override;
    void set_size(uint64_t id, PhysicalSize size) override;
    void set_position(uint64_t id, PhysicalPosition position) override;
    void center(uint64_t id) override;
    void set_visible(uint64_t id, bool visible) override;
    void set_minimized(uint64_t id, bool minimized) override;
    void set_focus(uint64_t id) override;
    void set_closable(uint64_t id, bool closable) override;
    void set_always_on_top(uint64_t id, bool on_top) override;
    void set_content_protected(uint64_t id, bool protect) override;
    void set_ignore_cursor_events(uint64_t id, bool ignore) override;
    void set_fullscreen(uint64_t id, bool fullscreen) override;
    void start_dragging(uint64_t id) override;
    void set_keyboard_grab(uint64_t id, bool grab) override;
    void eval(uint64_t id, const std::string& script) override;
    WebView& webview(uint64_t id) override;

    double scale_factor(uint64_t id) override;
    PhysicalPosition inner_position(uint64_t id) override;
    PhysicalSize inner_size(uint64_t id) override;
    bool is_closable(uint64_t id) override;
    bool is_visible(uint64_t id) override;
    bool is_always_on_top(uint64_t id) override;
    bool is_fullscreen(uint64_t id) override;
    std::optional<Monitor> current_monitor(uint64_t id) override;
    std::vector<Monitor> available_monitors() override;
    RawHandle native_handle(uint64_t id) override;

    void create_tray(const TrayIcon& icon) override;
    void remove_tray() override;
    void open_url(const std::string& url) override;
    void notify(const std::string& identifier, const std::string& body) override;
    std::optional<std::string> save_dialog(const SaveDialogOptions& options) override;
    bool install_mouse_hook(std::function<void(const MouseEvent&)> callback) override;

private:
    /// A window request: applied to the window; a window that has gone is left alone.
    void change(uint64_t id, const std::function<void(SimWindow&)>& edit);
    /// A window query: the window's state now, answered for the thread that waits.
    SimWindow query(uint64_t id);
    void deliver(uint64_t id, std::function<void(BackendHost&)> event);

    std::shared_ptr<SimDesktop> desktop_;
    BackendHost* host_ = nullptr;
    mutable std::mutex mutex_;
    std::optional<int> stop_code_;
    std::optional<int> exit_code_;
    bool restarted_ = false;
    std::optional<TrayIcon> tray_;
    std::function<void(const MouseEvent&)> mouse_hook_;
    std::function<void()> run_hook_;
    std::map<uint64_t, std::unique_ptr<SimWebView>> webviews_;
    std::map<uint64_t, Rect> restore_rects_;  ///< the place to go back to after full screen
};

}  // namespace fw::sim
