// Building and closing windows, their events, and their pages.
#include <gdk/gdkx.h>

#include <algorithm>
#include <utility>

#include "fw/failure.h"
#include "fw/log.h"
#include "gtk_backend.h"
#include "page_bridge.h"
#include "page_guard.h"

namespace fw::gtk {
namespace {

// What a signal handler needs to find its window again; the window may be gone by then.
struct WindowRef {
    GtkBackend* backend;
    uint64_t id;
};

// The signal's closure owns the WindowRef and deletes it once the handler is disconnected or the
// instance is finalized. Handlers look the window up by id on each call, because a stored
// NativeWindow pointer would dangle after forget has erased the entry.
template <class Handler>
void connect(gpointer instance, const char* signal, Handler handler, GtkBackend* backend, uint64_t id) {
    g_signal_connect_data(
        instance, signal, G_CALLBACK(handler), new WindowRef{backend, id},
        [](gpointer data, GClosure*) { delete static_cast<WindowRef*>(data); }, GConnectFlags{});
}

// Serves both focus-in-event and focus-out-event; event->in tells them apart. focus_changed runs
// before the host hears of it, so a host that closes a window in reply hands the focus on by the
// current order.
gboolean on_focus(GtkWidget*, GdkEventFocus* event, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    if (!ref->backend->find(ref->id)) return FALSE;
    ref->backend->focus_changed(ref->id, event->in != 0);
    ref->backend->host().window_event(ref->id, FocusChanged{event->in != 0});
    return FALSE;
}

gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    NativeWindow* window = ref->backend->find(ref->id);
    if (window && event->button == 1) {
        window->pressed_at = std::pair{event->x_root, event->y_root};
        window->dragged_from.reset();
    }
    return FALSE;
}

// While the primary button is held after a press in the page, the pointer's events come to
// its view wherever the pointer is.
gboolean on_pointer_motion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    if (ref->backend->find(ref->id))
        ref->backend->follow_drag(ref->id, event->x_root, event->y_root,
                                  (event->state & GDK_BUTTON1_MASK) != 0);
    return FALSE;
}

gboolean on_button_release(GtkWidget*, GdkEventButton* event, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    // X reports a release with the button state from just before it, so the mask would still show
    // the button held; a plain false is passed instead.
    if (event->button == 1 && ref->backend->find(ref->id))
        ref->backend->follow_drag(ref->id, event->x_root, event->y_root, false);
    return FALSE;
}

gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    NativeWindow* window = ref->backend->find(ref->id);
    if (!window) return FALSE;
    const int scale = gtk_widget_get_scale_factor(window->window);
    ref->backend->scale_seen(scale);  // a change of GDK's scale resizes every window
    // GDK reports logical pixels, the record keeps physical ones: at scale 2, 800 x 600 at (100,
    // 50) becomes 1600 x 1200 at (200, 100). If the next event differs just in x, Moved is sent
    // and Resized is not.
    const PhysicalPosition position{event->x * scale, event->y * scale};
    const PhysicalSize size{static_cast<uint32_t>(event->width * scale),
                            static_cast<uint32_t>(event->height * scale)};
    const bool moved = !(position == window->last_position);
    const bool resized = !(size == window->last_size);
    window->last_position = position;
    window->last_size = size;
    window->width = event->width;
    window->height = event->height;
    ref->backend->publish(*window);
    if (moved) ref->backend->host().window_event(ref->id, Moved{});
    if (resized) ref->backend->host().window_event(ref->id, Resized{});
    return FALSE;
}

// The host hears of the request even when the window may not close. With FALSE, GTK's default
// handling destroys the widget, and on_destroy follows.
gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    NativeWindow* window = ref->backend->find(ref->id);
    if (!window) return FALSE;
    ref->backend->host().window_event(ref->id, CloseRequested{});
    return window->closable ? FALSE : TRUE;  // TRUE keeps a window that may not close
}

gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    if (NativeWindow* window = ref->backend->find(ref->id))
        window->fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    return FALSE;
}

// A document that begins to load is not ready for the host's scripts until it says so; a
// loaded one lets the next window made ahead be built.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    if (event == WEBKIT_LOAD_STARTED && ref->backend->find(ref->id))
        ref->backend->host().page_loading(ref->id);
    // No lookup here, unlike above: find does not see windows still in ahead_, and their finished
    // pages have to be reported too. WebKit also sends this event after a failed load, so such a
    // page is reported as well.
    if (event == WEBKIT_LOAD_FINISHED) ref->backend->page_loaded(ref->id);
}

void on_destroy(GtkWidget*, gpointer data) {
    const auto* ref = static_cast<WindowRef*>(data);
    if (!ref->backend->find(ref->id)) return;
    // The record goes first, so find no longer returns the window while the host handles the two
    // events. ref stays valid: it belongs to the signal's closure, not to the record.
    ref->backend->forget(ref->id);
    ref->backend->host().window_event(ref->id, Destroyed{});
    ref->backend->host().window_destroyed(ref->id);
}

}  // namespace

// Looks in windows_ alone. A window made ahead or still being built is not found, so handlers that
// check here first do nothing for it.
NativeWindow* GtkBackend::find(uint64_t id) {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

NativeWindow& GtkBackend::at(uint64_t id) {
    NativeWindow* window = find(id);
    // fail has to leave by an exception, since the next line dereferences the pointer.
    if (!window) fail("no window with id " + std::to_string(id));
    return *window;
}

void GtkBackend::forget(uint64_t id) {
    if (NativeWindow* window = find(id)) {
        if (GdkWindow* gdk = gtk_widget_get_window(window->window))
            desktop_.remove_own_window(gdk_x11_window_get_xid(gdk));
    }
    std::erase(focus_order_, id);
    unpublish(id);
    // Frees the NativeWindow: pointers and references to it from find or at dangle from here on.
    windows_.erase(id);
    first_page_done(id);
}

WebContext& GtkBackend::web_context() {
    if (!context_) {
        fw::log::info("fw::gtk", painting_);
        context_ = std::make_unique<WebContext>(data_dir(), config_.content_security_policy,
                                                config_.asset_scope);
        // The preload has to outlast the making of the context. Released earlier, its display
        // could be the last one open, and the driver would be unloaded just before WebKit needs
        // it. The reset waits for the preload's thread to end.
        gl_stack_.reset();
    }
    return *context_;
}

WebKitWebView* GtkBackend::related_view() const {
    for (const auto& [id, window] : windows_)
        if (window->view) return window->view;
    return nullptr;
}

void GtkBackend::connect_window_signals(NativeWindow& window) {
    connect(window.window, "focus-in-event", on_focus, this, window.id);
    connect(window.window, "focus-out-event", on_focus, this, window.id);
    connect(window.window, "configure-event", on_configure, this, window.id);
    connect(window.window, "delete-event", on_delete, this, window.id);
    connect(window.window, "window-state-event", on_state, this, window.id);
    connect(window.window, "destroy", on_destroy, this, window.id);
}

std::unique_ptr<NativeWindow> GtkBackend::build_native(uint64_t id, const WindowBuilder& builder,
                                                       const std::string& url, bool ahead) {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto window = std::make_unique<NativeWindow>(id, widget);
    apply_builder(*window, builder);
    // The role names a window for tools and tests: one made ahead is not its label's yet.
    if (ahead) gtk_window_set_role(window->gtk_window(), ("ahead-" + builder.label).c_str());
    connect_window_signals(*window);
    watch_clicks(*window);
    watch_state(*window);
    // Realizing creates the GdkWindow without showing it; before that there is no X id to register
    // with desktop_.
    gtk_widget_realize(widget);
    const Hwnd xid = gdk_x11_window_get_xid(gtk_widget_get_window(widget));
    desktop_.add_own_window(xid);
    desktop_.set_content_protected(xid, builder.content_protected);
    const std::string address = url.find("://") == std::string::npos ? "tavrel://localhost" + url : url;
    PageRequest page{id,
                     builder.label,
                     builder.initialization_script,
                     builder.transparent,
                     ahead,
                     builder.loads_first,
                     address};
    // Until run starts, the request is queued and the window has no view. It carries the id rather
    // than a pointer, so a window closed in the meantime is just not found when its turn comes.
    if (pages_wait_for_loop_)
        pages_waiting_.push_back(std::move(page));
    else
        make_page(*window, page);
    return window;
}

NativeWindow* GtkBackend::find_any(uint64_t id) {
    if (NativeWindow* window = find(id)) return window;
    const auto found = ahead_.find(id);
    return found == ahead_.end() ? nullptr : found->second.get();
}

void GtkBackend::make_page(NativeWindow& window, const PageRequest& page) {
    WebKitUserContentManager* content = make_page_content(page.label, page.initialization_script,
                                                          page.ahead);
    WebKitWebView* view = web_context().create_view(content, related_view());
    g_object_unref(content);  // the view holds it
    // Captures the id because the record may be freed before the view's last message. Messages for
    // an id in neither map are dropped.
    serve_page_messages(view, [this, id = window.id](const std::string& text, uint64_t reply) {
        if (find(id) || ahead_.contains(id)) host_->page_message(id, text, reply);
    });
    keep_on_own_pages(view);
    if (page.transparent) {
        const GdkRGBA clear{0, 0, 0, 0};
        webkit_web_view_set_background_color(view, &clear);
    }
    gtk_container_add(GTK_CONTAINER(window.window), GTK_WIDGET(view));
    gtk_widget_show(GTK_WIDGET(view));
    // Makes good a focus request that came before the view existed; the view must be in the window
    // and shown first.
    if (window.focus_page_when_made) gtk_widget_grab_focus(GTK_WIDGET(view));
    window.view = view;
    window.page.attach(view);
    connect(view, "button-press-event", on_button_press, this, window.id);
    connect(view, "motion-notify-event", on_pointer_motion, this, window.id);
    connect(view, "button-release-event", on_button_release, this, window.id);
    connect(view, "load-changed", on_load_changed, this, window.id);
    if (page.ahead)  // made only while no other page is loading
        webkit_web_view_load_uri(view, page.address.c_str());
    else
        load_page(window.id, view, page.address, page.loads_first);
}

int GtkBackend::run() {
    // The pages of the windows made while the application was built: the web engine's
    // set-up and the first page's are the platform's own and follow the start-up.
    // Those that load first are made first: the web process starts with them.
    pages_wait_for_loop_ = false;
    auto pages = std::exchange(pages_waiting_, {});
    // Stable, so the order of creation holds within both groups: A, B (loads first), C, D (loads
    // first) are made as B, D, A, C.
    std::stable_partition(pages.begin(), pages.end(),
                          [](const PageRequest& page) { return page.loads_first; });
    for (const PageRequest& page : pages)
        if (NativeWindow* window = find_any(page.id)) make_page(*window, page);
    return loop_.run();
}

void GtkBackend::create_window(uint64_t id, const WindowBuilder& builder, const std::string& url) {
    // Checked before building, because emplace keeps an existing entry and would drop the newly
    // built one.
    if (find(id)) fail("a window with id " + std::to_string(id) + " exists");
    NativeWindow& window = *windows_.emplace(id, build_native(id, builder, url, false)).first->second;
    publish(window);
    if (builder.center) center(id);
    if (builder.visible) show_window(window);
    if (builder.visible && builder.focused) set_focus(id);
}

void GtkBackend::close_window(uint64_t id) {
    NativeWindow& window = at(id);
    hand_on_focus(id);
    // Emits "destroy", so on_destroy runs within this call and frees the record; the reference
    // above must not be used afterwards.
    gtk_widget_destroy(window.window);
}

void GtkBackend::eval(uint64_t id, const std::string& script) {
    // Before its page is made a window has no document to run a script in.
    WebKitWebView* view = at(id).view;
    if (!view) return;
    // Runs asynchronously and without a callback: neither the script's result nor its errors are
    // reported.
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

void GtkBackend::answer(uint64_t id, const PageAnswer& answer) {
    // The value is inserted as it stands, so it must already be valid JSON: call 7, ok, with value
    // {"a":1} gives [7,true,{"a":1}].
    const std::string settled = "[" + std::to_string(answer.call_id) +
                                (answer.ok ? ",true," : ",false,") + answer.value + "]";
    // With reply 0, or when answer_page_call returns false, the answer goes by the base class's
    // way instead.
    if (answer.reply != 0 && answer_page_call(at(id).view, answer.reply, settled)) return;
    Backend::answer(id, answer);
}

void GtkBackend::forget_reply(uint64_t id, uint64_t reply) {
    if (WebKitWebView* view = view_of(id)) forget_page_call(view, reply);
}

// Null means either that no such window exists or that its page is not made yet.
WebKitWebView* GtkBackend::view_of(uint64_t id) {
    NativeWindow* window = find_any(id);
    return window ? window->view : nullptr;
}

}  // namespace fw::gtk
