#pragma once
// The application: its builder, its handle, and the services the host reaches through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "fw/events.h"
#include "fw/failure.h"
#include "fw/tray.h"
#include "fw/window.h"
#include "fw/window_builder.h"

namespace fw {

class Backend;
class Clock;
class DesktopServices;
class GlobalShortcutManager;
class PathResolver;
class Autostart;
class Plugin;
struct CommandCall;
struct Config;
struct MouseEvent;

/// Thrown by AppHandle::exit on the simulated desktop so a test sees the exit code; the
/// real desktop ends the process instead. Never caught by run_guarded.
struct ProcessExit {
    int code;
};

struct SaveDialogOptions {
    std::string title;
    std::string default_name;
    std::string filter_name;
    std::vector<std::string> extensions;
};

class WeakAppHandle;

/// A copyable handle to the application, usable from any thread.
class AppHandle {
public:
    explicit AppHandle(std::shared_ptr<AppCore> core);

    // Window table: read on the caller's thread.
    std::optional<Window> get_window(const std::string& label) const;
    /// Every window, in the order they were built.
    std::vector<Window> windows() const;
    /// Builds a window at its route. Refused (Failure) when the label exists. Runs on the
    /// main thread (waited for from any other thread).
    Window build_window(const WindowBuilder& builder) const;
    /// Keeps a window of `builder`'s label made ahead, hidden and outside the window table,
    /// its page loaded while the program is idle: the next build_window of that label with
    /// the same settings (but its initialization script, route query, visibility and content
    /// protection) takes it, and a new one is made after it closes. The page then reads its
    /// initialization script's globals when told it is open (docs/bridge.md). Nothing on a backend that
    /// keeps none.
    void build_window_ahead(const WindowBuilder& builder) const;

    // Managed state.
    template <class T> void manage(std::shared_ptr<T> value) const {
        manage_erased(typeid(T), std::move(value));
    }
    /// The registered state of type T; a missing state is a Failure naming the type.
    template <class T> T& state() const {
        return *static_cast<T*>(state_erased(typeid(T), type_name<T>()).get());
    }
    template <class T> std::shared_ptr<T> try_state() const {
        return std::static_pointer_cast<T>(try_state_erased(typeid(T)));
    }

    // Threads.
    bool is_main_thread() const;
    /// Queued to the main thread, in order; not waited for.
    void run_on_main(std::function<void()> work) const;
    /// Starts a task on the task runtime, guarded by the failure hook.
    void spawn_task(std::function<void()> task) const;
    /// Starts a detached thread, guarded by the failure hook. Failure when refused.
    void spawn_thread(std::function<void()> body) const;

    // Services.
    /// The desktop calls of the desktop the application runs on (any thread).
    DesktopServices& desktop() const;
    /// Its clock: every sleep and pause of the host goes through it.
    Clock& clock() const;
    const Config& config() const;
    const PathResolver& path() const;
    GlobalShortcutManager& global_shortcut() const;
    Autostart& autostart() const;
    /// Hands a URL to the desktop's handler, not waiting for it to open; Failure unless it
    /// passes the URL rule.
    void open_url(const std::string& url) const;
    /// A desktop notification of the application with only a body.
    void notify(const std::string& body) const;
    /// Blocking save-file dialog; none when cancelled.
    std::optional<std::string> save_dialog(const SaveDialogOptions& options) const;
    /// Installs the global mouse hook; events arrive on a thread of the hook's own.
    bool install_mouse_hook(std::function<void(const MouseEvent&)> callback) const;
    /// Raises a run event (the updater uses it).
    void emit_run_event(const RunEvent& event) const;

    /// The framework's exit clean-up (removes the tray icon).
    void cleanup_before_exit() const;
    /// Ends the process with the code.
    [[noreturn]] void exit(int code) const;
    /// Runs the exit clean-up, then starts the program anew and ends this process.
    [[noreturn]] void restart() const;

    /// A handle that does not keep the application alive: for what the application itself
    /// holds (a shortcut's handler), which would otherwise keep it alive forever.
    WeakAppHandle downgrade() const;

    std::shared_ptr<AppCore> core() const { return core_; }

private:
    template <class T> static std::string type_name() { return typeid(T).name(); }
    void manage_erased(std::type_index type, std::shared_ptr<void> value) const;
    std::shared_ptr<void> state_erased(std::type_index type, const std::string& name) const;
    std::shared_ptr<void> try_state_erased(std::type_index type) const;
    std::shared_ptr<AppCore> core_;
};

/// An application handle that does not keep the application alive.
class WeakAppHandle {
public:
    /// The application, or none once it has ended.
    std::optional<AppHandle> upgrade() const {
        if (auto core = core_.lock()) return AppHandle(std::move(core));
        return std::nullopt;
    }

private:
    friend class AppHandle;
    explicit WeakAppHandle(std::weak_ptr<AppCore> core) : core_(std::move(core)) {}
    std::weak_ptr<AppCore> core_;
};

inline WeakAppHandle AppHandle::downgrade() const { return WeakAppHandle(core_); }

using InvokeHandler = std::function<void(CommandCall&&)>;
using WindowEventHandler = std::function<void(const Window&, const WindowEvent&)>;
using RunEventHandler = std::function<void(const AppHandle&, const RunEvent&)>;
using TrayEventHandler = std::function<void(const AppHandle&, const TrayEvent&)>;
using SetupHook = std::function<void(AppHandle&)>;

class App {
public:
    explicit App(std::shared_ptr<AppCore> core);
    AppHandle handle() const;
    /// Runs the event loop until the process ends; the callback gets every run event.
    /// Returns the exit code (only ever returns on the simulated desktop).
    int run(RunEventHandler on_run_event);

private:
    std::shared_ptr<AppCore> core_;
};

class AppBuilder {
public:
    AppBuilder();
    ~AppBuilder();
    AppBuilder(AppBuilder&&) noexcept;
    AppBuilder& operator=(AppBuilder&&) noexcept;
    AppBuilder& plugin(std::unique_ptr<Plugin> plugin);
    AppBuilder& invoke_handler(InvokeHandler handler);
    AppBuilder& tray(TrayIcon icon);
    AppBuilder& on_tray_event(TrayEventHandler handler);
    AppBuilder& on_window_event(WindowEventHandler handler);
    template <class T> AppBuilder& manage(std::shared_ptr<T> value) {
        states_.push_back({typeid(T), std::move(value)});
        return *this;
    }
    AppBuilder& setup(SetupHook hook);
    /// The updater: a plugin started last, after the setup hook; it answers the pages'
    /// `plugin:updater|…` calls. Optional.
    AppBuilder& updater(std::unique_ptr<Plugin> updater);
    /// Creates the tray icon, starts the plugins, runs the setup hook, starts the updater.
    /// A failure anywhere raises a Failure.
    App build(const Config& config, std::unique_ptr<Backend> backend);

private:
    struct State {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    std::vector<std::unique_ptr<Plugin>> plugins_;
    InvokeHandler invoke_handler_;
    std::optional<TrayIcon> tray_;
    TrayEventHandler tray_handler_;
    WindowEventHandler window_handler_;
    std::vector<State> states_;
    SetupHook setup_;
    std::unique_ptr<Plugin> updater_;
};

}  // namespace fw
