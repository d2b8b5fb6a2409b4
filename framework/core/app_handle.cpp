// The application handle: every call delegates to the shared core.
#include "fw/app.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "fw/app_core.h"
#include "fw/tasks.h"

namespace fw {

namespace {

/// The type's name as written in the source (the compiler gives a mangled one).
std::string readable_type_name(const std::string& mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete. When it fails, the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : mangled;
}

}  // namespace

AppHandle::AppHandle(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}

std::optional<Window> AppHandle::get_window(const std::string& label) const {
    return core_->find_window(label);
}

std::vector<Window> AppHandle::windows() const { return core_->windows(); }

// Can be called from any thread, and returns once the window is made. If creation fails, for
// instance because the label is taken, run_waited rethrows here, so built is dereferenced only
// when it is set.
Window AppHandle::build_window(const WindowBuilder& builder) const {
    std::optional<Window> built;
    core_->run_waited([&] { built = core_->create_window(builder); });
    return *built;
}

void AppHandle::build_window_ahead(const WindowBuilder& builder) const {
    core_->run_waited([&] { core_->keep_window_ahead(builder); });
}

void AppHandle::manage_erased(std::type_index type, std::shared_ptr<void> value) const {
    core_->manage(type, std::move(value));
}

// For state the caller cannot do without: a missing type is a failure that names it, where
// try_state_erased returns null. The name serves only the message.
std::shared_ptr<void> AppHandle::state_erased(std::type_index type, const std::string& name) const {
    auto found = core_->find_state(type);
    if (!found) fail("state not managed for type " + readable_type_name(name));
    return found;
}

std::shared_ptr<void> AppHandle::try_state_erased(std::type_index type) const {
    return core_->find_state(type);
}

bool AppHandle::is_main_thread() const { return core_->backend().is_main_thread(); }

// Does not wait, and queues even when called on the main thread, so the work runs after the
// caller's current step. It is dropped if the core has gone by then.
void AppHandle::run_on_main(std::function<void()> work) const { core_->post(std::move(work)); }

void AppHandle::spawn_task(std::function<void()> task) const { run_task(std::move(task)); }

void AppHandle::spawn_thread(std::function<void()> body) const { start_thread(std::move(body)); }

DesktopServices& AppHandle::desktop() const { return core_->backend().desktop(); }

Clock& AppHandle::clock() const { return core_->backend().clock(); }

const Config& AppHandle::config() const { return core_->config(); }

const PathResolver& AppHandle::path() const { return core_->paths(); }

GlobalShortcutManager& AppHandle::global_shortcut() const { return core_->shortcuts(); }

Autostart& AppHandle::autostart() const {
    return core_->backend().autostart(core_->config().product_name);
}

void AppHandle::open_url(const std::string& url) const {
    // Checked on the calling thread before anything is queued, so a refused URL does not reach the
    // backend.
    if (!url_allowed(core_->config(), url)) fail("the URL may not be opened: " + url);
    core_->run_waited([&] { core_->backend().open_url(url); });
}

void AppHandle::notify(const std::string& body) const {
    core_->run_waited([&] { core_->backend().notify(core_->config().identifier, body); });
}

std::optional<std::string> AppHandle::save_dialog(const SaveDialogOptions& options) const {
    // Called on the caller's own thread, unlike notify and open_url, which go through run_waited.
    return core_->backend().save_dialog(options);
}

bool AppHandle::install_mouse_hook(std::function<void(const MouseEvent&)> callback) const {
    bool installed = false;
    // The references to callback and installed hold because run_waited returns only after the work
    // has ended or can no longer run.
    core_->run_waited([&] { installed = core_->backend().install_mouse_hook(std::move(callback)); });
    return installed;
}

void AppHandle::emit_run_event(const RunEvent& event) const {
    // The event is copied into the queued work, so the caller's object may go away before the
    // handler sees it.
    core_->post([core = core_.get(), event] { core->run_event(event); });
}

// Waits until the tray icon is removed. Calling it again does nothing, because remove_tray checks
// its flag first.
void AppHandle::cleanup_before_exit() const {
    core_->run_waited([&] { core_->remove_tray(); });
}

// Does not remove the tray icon itself, as restart does; a caller that wants it gone calls
// cleanup_before_exit first.
void AppHandle::exit(int code) const {
    core_->backend().exit_process(code);
    std::abort();  // a backend's exit never returns
}

void AppHandle::restart() const {
    // Must come first: the default restart_process replaces the running program through execv, so
    // no destructor would remove the icon afterwards.
    cleanup_before_exit();
    core_->backend().restart_process();
    std::abort();  // a backend's restart never returns
}

}  // namespace fw
