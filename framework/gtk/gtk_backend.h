#pragma once
// The real desktop backend. Its methods are spread over a few files by concern:
// gtk_backend.cpp (loop and services), backend_windows.cpp (building and closing windows,
// their events and pages), backend_window_state.cpp (flags), backend_geometry.cpp (sizes,
// positions, monitors, drags), unmanaged_windows.cpp (windows we place, stack and focus ourselves),
// focus_return.cpp (where the focus goes when a window of ours goes), front_dialog.cpp (our
// dialogs over our overlays), known_windows.cpp (what other threads read of our windows).
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "fw/backend.h"
#include "fw/clock.h"
#include "fw/pending_work.h"
#include "fw/xdg_autostart.h"
#include "gl_stack.h"
#include "main_loop.h"
#include "native_window.h"
#include "shell.h"
#include "web_context.h"
#include "x11_desktop.h"
#include "x11_mouse_hook.h"
#include "x11_shortcuts.h"

namespace fw::gtk {

class GtkBackend final : public Backend {
public:
    /// `painting` says how the pages paint; logged when the first page is made. `gl_stack`
    /// is let go once the web context has loaded the GL stack itself.
    GtkBackend(std::string painting, std::unique_ptr<GlStackPreload> gl_stack);

    // Only the address is kept, so the host must outlive its use here.
    void attach(BackendHost& host) override { host_ = &host; }
    void configure(const Config& config) override { config_ = config; }

    bool is_main_thread() const override { return loop_.is_main_thread(); }
    void post(std::function<void()> work) override { loop_.post(std::move(work)); }
    int run() override;
    void stop(int code) override { loop_.stop(code); }
    [[noreturn]] void exit_process(int code) override;

    DesktopServices& desktop() override { return desktop_; }
    Clock& clock() override { return real_clock(); }
    ShortcutGrabber& shortcut_grabber() override { return shortcuts_; }
    PathResolver paths(const std::string& identifier) override;
    // The product name counts on the first call only; later calls return the same object whatever
    // name they pass.
    Autostart& autostart(const std::string& product_name) override;

    void create_window(uint64_t id, const WindowBuilder& builder, const std::string& url) override;
    void close_window(uint64_t id) override;
    bool keeps_windows_ahead() const override { return true; }
    void create_window_ahead(uint64_t id, const WindowBuilder& builder, const std::string& url) override;
    bool take_window_ahead(uint64_t id, const WindowBuilder& builder) override;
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
    void answer(uint64_t id, const PageAnswer& answer) override;
    void forget_reply(uint64_t id, uint64_t reply) override;
    WebView& webview(uint64_t id) override { return at(id).page; }
    void page_said_ready(uint64_t id) override;

    double scale_factor(uint64_t id) override;
    /// GDK has one integer scale factor for all monitors and windows.
    std::optional<double> shared_scale_factor() const override { return desktop_.scale_factor(); }
    std::optional<KnownWindow> known_window(uint64_t id) const override;
    PhysicalPosition inner_position(uint64_t id) override;
    PhysicalSize inner_size(uint64_t id) override;
    bool is_closable(uint64_t id) override { return at(id).closable; }
    bool is_visible(uint64_t id) override;
    bool is_always_on_top(uint64_t id) override { return at(id).always_on_top; }
    bool is_fullscreen(uint64_t id) override { return at(id).fullscreen; }
    std::optional<Monitor> current_monitor(uint64_t id) override;
    std::vector<Monitor> available_monitors() override;
    RawHandle native_handle(uint64_t id) override;

    void create_tray(const TrayIcon& icon) override;
    void remove_tray() override { shell_.remove_tray(); }
    void open_url(const std::string& url) override { shell_.open_url(url); }
    void notify(const std::string& identifier, const std::string& body) override;
    std::optional<std::string> save_dialog(const SaveDialogOptions& options) override;
    bool install_mouse_hook(std::function<void(const MouseEvent&)> callback) override;

    // Used by the signal handlers of the windows.
    NativeWindow* find(uint64_t id);
    /// The view of a window of the table or of one made ahead; null when there is none.
    WebKitWebView* view_of(uint64_t id);
    BackendHost& host() { return *host_; }
    /// GDK's scale factor as a window last reported it.
    void scale_seen(int scale) { desktop_.set_scale_factor(scale); }
    void forget(uint64_t id);
    /// Keeps what known_window answers, after the main thread changed the window.
    void publish(const NativeWindow& window);
    /// Maps a window again as unmanaged once the window manager has let it go (or when
    /// `force`); false while it has not.
    bool finish_remap(uint64_t id, bool force);
    /// Another client restacked `restacked`: our unmanaged windows are checked at idle.
    void band_may_have_changed(unsigned long restacked);
    void focus_changed(uint64_t id, bool focused);
    void activate_on_click(uint64_t id);
    /// The pointer is at (`x`, `y`), GTK's screen pixels: a window being dragged follows it,
    /// and the drag ends unless the primary button is still `held`.
    void follow_drag(uint64_t id, double x, double y, bool held);
    /// A view of ours finished loading its page (`id`: its window, taken or made ahead).
    void page_loaded(uint64_t id);

private:
    NativeWindow& at(uint64_t id);
    WebContext& web_context();
    WebKitWebView* related_view() const;
    void connect_window_signals(NativeWindow& window);
    /// A window with its view loading `url` (made at once, or once the loop runs), not
    /// shown; `ahead`: one made ahead (its page told so, no role until it is taken).
    std::unique_ptr<NativeWindow> build_native(uint64_t id, const WindowBuilder& builder,
                                               const std::string& url, bool ahead);
    /// What a window's view is made from.
    struct PageRequest {
        uint64_t id;
        std::string label;
        std::optional<std::string> initialization_script;
        bool transparent;
        bool ahead;
        bool loads_first;
        std::string address;
    };
    void make_page(NativeWindow& window, const PageRequest& page);
    /// A window of the table or one made ahead.
    NativeWindow* find_any(uint64_t id);
    /// Has the view load `address` now when `first` (its page loads first), otherwise once
    /// no page that loads first is waiting to say it is ready (see page_loads.cpp).
    void load_page(uint64_t id, WebKitWebView* view, const std::string& address, bool first);
    /// A page that loads first has finished loading: it has a while left to say it is ready.
    void first_page_loaded(uint64_t id);
    /// A page that loads first has said it is ready (or its window is gone): once none is
    /// left, the pages waiting for them begin to load.
    void first_page_done(uint64_t id);
    void load_waiting_pages();
    /// Builds the next window waiting to be made ahead once no page of ours is loading.
    void make_ahead_when_idle();
    bool any_page_loading() const;
    void show_window(NativeWindow& window);
    void apply_click_through(NativeWindow& window, bool on);
    /// Makes the window unmanaged or managed again as its kind and place now ask.
    void update_management(NativeWindow& window);
    /// The same for a window about to be mapped.
    void manage_before_mapping(NativeWindow& window);
    /// Takes the window to the top of its band (topmost or not).
    void raise_in_band(NativeWindow& window);
    void focus_unmanaged(NativeWindow& window);
    bool wants_unmanaged(const NativeWindow& window) const;
    /// Sets leaves_unframed_ once a window of ours in `clients` has no frame.
    void notice_frames(Display* display, const std::vector<unsigned long>& clients);
    bool in_top_band(Display* display, unsigned long client) const;
    void watch_band();
    void watch_state(NativeWindow& window);
    /// `settled`: the window manager has had time to restack after its last announcement.
    void keep_band(bool settled);
    void watch_clicks(NativeWindow& window);
    NativeWindow* native_of(GtkWindow* window);
    bool overlay_shown() const;
    /// The keyboard focus is on the X window `focus`: a dialog of ours that takes it while
    /// an overlay is up comes in front of the overlays; an overlay that takes it goes in
    /// front of the dialog.
    void follow_focus(unsigned long focus);
    void bring_in_front(GtkWindow* dialog);
    /// An overlay comes in front of the dialog that was.
    void drop_front_dialog();
    /// Before `leaving` is hidden or closed: when it holds the focus, the window of ours
    /// that had the focus before it takes it back.
    void hand_on_focus(uint64_t leaving);
    void hand_focus_back();
    /// Moves a dragged window by the pointer's travel since the press, onto the monitor
    /// under the pointer at (`x`, `y`).
    void drag_to(NativeWindow& window, double x, double y);
    /// Asks for the size and the place the host last asked for, together.
    void place(NativeWindow& window);
    void apply_own_window_request(const OwnWindowRequest& intent);
    void unpublish(uint64_t id);
    void apply_builder(NativeWindow& window, const WindowBuilder& builder);
    std::filesystem::path data_dir() const;

    MainLoop loop_;
    BackendHost* host_ = nullptr;
    Config config_;
    std::string painting_;
    std::unique_ptr<GlStackPreload> gl_stack_;
    X11Desktop desktop_;
    X11Shortcuts shortcuts_;
    X11MouseHooks mouse_hooks_;
    Shell shell_;
    std::unique_ptr<XdgAutostart> autostart_;
    std::unique_ptr<WebContext> context_;
    std::map<uint64_t, std::unique_ptr<NativeWindow>> windows_;
    /// Windows made ahead, hidden and not reported, until the core takes them.
    std::map<uint64_t, std::unique_ptr<NativeWindow>> ahead_;
    struct AheadRequest {
        uint64_t id;
        WindowBuilder builder;
        std::string url;
    };
    std::vector<AheadRequest> ahead_waiting_;
    /// Until the loop runs, windows are made without their pages, which wait here in the
    /// order their windows were made.
    bool pages_wait_for_loop_ = true;
    std::vector<PageRequest> pages_waiting_;  ///< not built yet, in the order asked
    struct WaitingLoad {
        uint64_t id;
        std::string address;
    };
    std::vector<WaitingLoad> loads_waiting_;  ///< views waiting to load, in the order built
    std::set<uint64_t> first_pages_;          ///< pages that load first, until they are ready
    unsigned first_page_bound_ = 0;
    unsigned loads_idle_ = 0;
    unsigned ahead_idle_ = 0;
    bool band_check_pending_ = false;
    /// The window manager was seen to lift an undecorated window that covers a monitor
    /// over keep-above windows: from then on such windows are unmanaged.
    bool lifts_full_screen_ = false;
    /// The window manager manages undecorated windows of ours without a frame of its own.
    bool leaves_unframed_ = false;
    /// The X window of the dialog of ours in front of our overlays (0: none), and the focus
    /// last seen.
    unsigned long front_dialog_ = 0;
    unsigned long last_focus_ = 0;
    /// Our windows in the order they last had the focus, while it stayed with the program.
    std::vector<uint64_t> focus_order_;
    mutable std::mutex known_mutex_;
    std::map<uint64_t, KnownWindow> known_;  ///< see known_window
    PendingWork own_window_requests_;        ///< the desktop calls' requests posted to the main thread
};

}  // namespace fw::gtk
