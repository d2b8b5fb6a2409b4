#pragma once
// The shared core behind every AppHandle, Window and Responder: the window table, the
// main-thread rule, managed state, the handlers, and what the backend reports. Backends
// talk to it only through BackendHost; the host reaches it through the handles.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "fw/app.h"
#include "fw/backend.h"
#include "fw/config.h"
#include "fw/page_readiness.h"
#include "fw/paths.h"
#include "fw/pending_work.h"
#include "fw/plugin.h"
#include "fw/shortcuts.h"

namespace fw {

/// The address of a page of the program's origin.
std::string page_url(const std::string& route);

class AppCore : public BackendHost, public std::enable_shared_from_this<AppCore> {
public:
    AppCore(Config config, std::unique_ptr<Backend> backend);
    ~AppCore() override;
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    Backend& backend() noexcept { return *backend_; }
    const Config& config() const noexcept { return config_; }
    const PathResolver& paths() const noexcept { return paths_; }
    GlobalShortcutManager& shortcuts() noexcept { return shortcuts_; }

    // The window table (read on the caller's thread).
    std::optional<Window> find_window(const std::string& label);
    std::optional<Window> find_window(uint64_t id);
    std::vector<Window> windows();
    bool has_window(uint64_t id) const;
    /// Main thread only (AppHandle::build_window takes care of that).
    Window create_window(const WindowBuilder& builder);
    /// Main thread only: from now on keeps a window of the label made ahead.
    void keep_window_ahead(const WindowBuilder& builder);

    // The main-thread rule.
    /// A request: at once on the main thread (Failure when the window is gone), otherwise
    /// queued in order and dropped when the window is gone by the time it runs.
    void request(uint64_t id, std::function<void(Backend&)> operation);
    /// Off the main thread, what the backend keeps of the window, when every request and
    /// close queued so far has run (so the answer is the one the main thread would give);
    /// none otherwise, and on the main thread, where a query costs nothing.
    std::optional<KnownWindow> known_window(uint64_t id) const;
    /// A query: at once on the main thread, otherwise waited for. Failure when gone.
    template <class R> R query(uint64_t id, std::function<R(Backend&)> operation) {
        std::optional<R> answer;
        run_waited([&] {
            require_window(id);
            answer.emplace(operation(*backend_));
        });
        return std::move(*answer);
    }
    /// Always queued; the close takes effect at the loop's next turn.
    void close(uint64_t id);
    /// A request: runs the script in the window's page once the page is ready (at once
    /// when it is), in order with other work waiting for the page (PageReadiness).
    void eval(uint64_t id, std::string script);
    /// A request: runs `work` on the main thread once the window's page is ready (at once
    /// when it is), in order with the scripts waiting for it; dropped if the window goes.
    void when_page_ready(uint64_t id, std::function<void()> work);
    /// Hands the answer to a call of the window's page to the backend on the main thread
    /// (at once there, otherwise queued in order) when the window still exists, ready or
    /// not; never raises for a gone window.
    void answer(uint64_t id, PageAnswer answer);
    /// The same for a call that will not be answered (Backend::forget_reply).
    void forget_reply(uint64_t id, uint64_t reply);

    /// Queued to the main thread, guarded, dropped when the core is gone.
    void post(std::function<void()> work);
    /// At once on the main thread, otherwise posted (in order, not waited for).
    void on_main_thread(std::function<void()> work);
    /// At once on the main thread, otherwise posted and waited for inside a WaitScope.
    /// A failure of `work` is raised to the caller.
    void run_waited(const std::function<void()>& work);

    // Managed state.
    void manage(std::type_index type, std::shared_ptr<void> value);
    std::shared_ptr<void> find_state(std::type_index type) const;

    // What the builder sets up.
    void set_invoke_handler(InvokeHandler handler) { invoke_handler_ = std::move(handler); }
    void set_window_handler(WindowEventHandler handler) { window_handler_ = std::move(handler); }
    void set_tray_handler(TrayEventHandler handler) { tray_handler_ = std::move(handler); }
    void set_run_handler(RunEventHandler handler);
    void add_plugin(std::unique_ptr<Plugin> plugin);
    Plugin* find_plugin(const std::string& name);
    void create_tray(const TrayIcon& icon);
    void remove_tray();
    bool has_tray() const;

    // BackendHost (main thread).
    void page_message(uint64_t window_id, const std::string& text, uint64_t reply) override;
    void page_loading(uint64_t window_id) override;
    void page_ready(uint64_t window_id) override;
    void window_event(uint64_t window_id, const WindowEvent& event) override;
    void window_destroyed(uint64_t window_id) override;
    void tray_event(const TrayEvent& event) override;
    void shortcut_pressed(const Accelerator& chord) override;
    void run_event(const RunEvent& event) override;

private:
    struct WindowEntry {
        uint64_t id;
        std::string label;
    };
    /// A window made ahead, and the messages its page posted before it was taken.
    struct AheadEntry {
        uint64_t id;
        WindowBuilder builder;
        std::vector<std::pair<std::string, uint64_t>> held;  ///< each text with its reply
    };
    void require_window(uint64_t id) const;
    void make_window_ahead(const std::string& label);
    /// The window made ahead for `builder`, moved into the table, or none.
    std::optional<uint64_t> take_window_ahead(const WindowBuilder& builder);
    /// True when the message came from a window made ahead (it is then held).
    bool hold_ahead_message(uint64_t window_id, const std::string& text, uint64_t reply);
    /// True when the window was one made ahead (it is then forgotten).
    bool forget_window_ahead(uint64_t window_id);
    AppHandle handle() { return AppHandle(shared_from_this()); }

    Config config_;
    std::unique_ptr<Backend> backend_;
    PathResolver paths_;
    GlobalShortcutManager shortcuts_;
    mutable std::mutex mutex_;          // guards windows_, states_, next_id_, tray_shown_
    std::vector<WindowEntry> windows_;  // in build order
    std::map<std::string, WindowBuilder> wanted_ahead_;  // by label, for as long as the program runs
    std::vector<AheadEntry> ahead_;                      // made ahead, not yet taken
    std::map<std::type_index, std::shared_ptr<void>> states_;
    uint64_t next_id_ = 1;
    bool tray_shown_ = false;
    PendingWork queued_requests_;  ///< requests and closes posted to the main thread
    std::vector<std::unique_ptr<Plugin>> plugins_;
    PageReadiness pages_;  // main thread only
    InvokeHandler invoke_handler_;
    WindowEventHandler window_handler_;
    TrayEventHandler tray_handler_;
    RunEventHandler run_handler_;
};

}  // namespace fw
