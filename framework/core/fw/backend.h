#pragma once
// What a backend (the real desktop or the simulated one) carries out for the core. The
// core holds every rule (threading, the window table, answer-once, refusals); a backend
// only executes. Window operations are called on the main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fw/app.h"
#include "fw/config.h"
#include "fw/events.h"
#include "fw/geometry.h"
#include "fw/mouse_hook.h"
#include "fw/native.h"
#include "fw/shortcuts.h"
#include "fw/tray.h"
#include "fw/window_builder.h"

namespace fw {

class Clock;
class DesktopServices;
class PathResolver;
class WebView;

/// What the window queries most asked from other threads answer (see Backend::known_window).
struct KnownWindow {
    RawHandle handle;
    PhysicalSize inner_size;
    bool closable = true;
};

/// The answer to one call of a page: the call's id, the way back the backend gave with the
/// call's message (0 when it gave none), success or refusal, and the value as JSON text.
struct PageAnswer {
    uint64_t call_id = 0;
    uint64_t reply = 0;
    bool ok = true;
    std::string value;
};

/// What the backend reports to the core, always on the main thread.
class BackendHost {
public:
    virtual ~BackendHost() = default;
    /// A page posted a call (the text given to `__TAVREL_IPC__.post`). `reply` is the
    /// backend's own way back to this call (0 when it has none), handed back with its answer.
    virtual void page_message(uint64_t window_id, const std::string& text, uint64_t reply) = 0;
    /// The window's view begins to load a document (the first, a reload, a navigation):
    /// the host's scripts for it wait until the new page says it is ready.
    virtual void page_loading(uint64_t window_id) { (void)window_id; }
    /// The window's page says it is ready for the host's scripts (a page of ours says it
    /// with the call `plugin:page|ready`; a simulated page may say it directly).
    virtual void page_ready(uint64_t window_id) { (void)window_id; }
    virtual void window_event(uint64_t window_id, const WindowEvent& event) = 0;
    /// The window is gone (closed by a request, by the user or by the system).
    virtual void window_destroyed(uint64_t window_id) = 0;
    virtual void tray_event(const TrayEvent& event) = 0;
    virtual void shortcut_pressed(const Accelerator& chord) = 0;
    virtual void run_event(const RunEvent& event) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual void attach(BackendHost& host) = 0;
    /// Called once while the application is built, before any window: the configuration
    /// the backend serves pages with (their content security policy, the identifier).
    virtual void configure(const Config& config) { (void)config; }

    // The main loop.
    virtual bool is_main_thread() const = 0;
    /// Thread-safe; work runs on the main thread in the order posted.
    virtual void post(std::function<void()> work) = 0;
    /// Runs the loop until stop(); returns the code given to stop().
    virtual int run() = 0;
    virtual void stop(int code) = 0;
    /// Ends the process (the simulated desktop throws ProcessExit instead).
    [[noreturn]] virtual void exit_process(int code) = 0;
    /// Starts the program anew and ends this process. The default runs the program's own
    /// executable (/proc/self/exe) with no arguments in place of this process.
    [[noreturn]] virtual void restart_process();

    // Process-wide services.
    virtual DesktopServices& desktop() = 0;
    virtual Clock& clock() = 0;
    virtual ShortcutGrabber& shortcut_grabber() = 0;
    virtual PathResolver paths(const std::string& identifier) = 0;
    virtual Autostart& autostart(const std::string& product_name) = 0;

    // Windows (main thread only). `url` is the page address inside the pages' origin.
    virtual void create_window(uint64_t id, const WindowBuilder& builder, const std::string& url) = 0;
    virtual void close_window(uint64_t id) = 0;
    /// Whether this backend keeps windows made ahead (the two calls below).
    virtual bool keeps_windows_ahead() const { return false; }
    /// A window made ahead: built hidden, its page loaded once the backend has nothing else
    /// to do, its events not reported (its page's messages are).
    virtual void create_window_ahead(uint64_t id, const WindowBuilder& builder, const std::string& url) {
        (void)id, (void)builder, (void)url;
    }
    /// Hands a window made ahead over as create_window would have built it with `builder`
    /// (made ahead with the same settings but its script, route query, visibility and
    /// content protection): its page given the route, the initialization script and told it
    /// is open, then placed and shown when visible. False when it is not ready to be handed
    /// over (its page has not loaded): it is then gone, with no event.
    virtual bool take_window_ahead(uint64_t id, const WindowBuilder& builder) {
        (void)id, (void)builder;
        return false;
    }
    virtual void set_size(uint64_t id, PhysicalSize size) = 0;
    virtual void set_position(uint64_t id, PhysicalPosition position) = 0;
    virtual void center(uint64_t id) = 0;
    virtual void set_visible(uint64_t id, bool visible) = 0;
    virtual void set_minimized(uint64_t id, bool minimized) = 0;
    virtual void set_focus(uint64_t id) = 0;
    virtual void set_closable(uint64_t id, bool closable) = 0;
    virtual void set_always_on_top(uint64_t id, bool on_top) = 0;
    virtual void set_content_protected(uint64_t id, bool protect) = 0;
    virtual void set_ignore_cursor_events(uint64_t id, bool ignore) = 0;
    virtual void set_fullscreen(uint64_t id, bool fullscreen) = 0;
    virtual void start_dragging(uint64_t id) = 0;
    /// While on, every key press goes to this window, the chords of global hotkeys
    /// included (none of them fires); off gives the keyboard back.
    virtual void set_keyboard_grab(uint64_t id, bool grab) = 0;
    virtual void eval(uint64_t id, const std::string& script) = 0;
    /// Settles a pending call of the window's page. The default runs a script that hands
    /// the answer to the bridge's `receive`; a backend that gave the call a way back of its
    /// own answers there, without a script to compile for every answer.
    virtual void answer(uint64_t id, const PageAnswer& answer);
    /// The call given `reply` gets no answer: what the backend keeps for it is let go.
    virtual void forget_reply(uint64_t id, uint64_t reply) {
        (void)id;
        (void)reply;
    }
    virtual WebView& webview(uint64_t id) = 0;
    /// The window's page said it is ready, and the work held for it has run.
    virtual void page_said_ready(uint64_t id) { (void)id; }

    virtual double scale_factor(uint64_t id) = 0;
    /// Any thread: the scale factor of every window, where the backend has one for all
    /// and knows it without the main thread; none: each window's is asked on the main thread.
    virtual std::optional<double> shared_scale_factor() const { return std::nullopt; }
    /// Any thread: the window's handle, client-area size and closable flag as the main
    /// thread last left them, where the backend keeps them so; none: they are asked on the
    /// main thread (also while work of the backend's own that may change them is queued).
    virtual std::optional<KnownWindow> known_window(uint64_t id) const {
        (void)id;
        return std::nullopt;
    }
    virtual PhysicalPosition inner_position(uint64_t id) = 0;
    virtual PhysicalSize inner_size(uint64_t id) = 0;
    virtual bool is_closable(uint64_t id) = 0;
    virtual bool is_visible(uint64_t id) = 0;
    virtual bool is_always_on_top(uint64_t id) = 0;
    virtual bool is_fullscreen(uint64_t id) = 0;
    virtual std::optional<Monitor> current_monitor(uint64_t id) = 0;
    virtual std::vector<Monitor> available_monitors() = 0;
    virtual RawHandle native_handle(uint64_t id) = 0;

    // Shell services (main thread unless said otherwise).
    virtual void create_tray(const TrayIcon& icon) = 0;
    virtual void remove_tray() = 0;
    virtual void open_url(const std::string& url) = 0;
    virtual void notify(const std::string& identifier, const std::string& body) = 0;
    /// Blocking; may be called from any thread. The dialog has left the screen when it
    /// returns, so a capture may follow at once.
    virtual std::optional<std::string> save_dialog(const SaveDialogOptions& options) = 0;
    /// Events are delivered on a thread of the hook's own.
    virtual bool install_mouse_hook(std::function<void(const MouseEvent&)> callback) = 0;
};

}  // namespace fw
