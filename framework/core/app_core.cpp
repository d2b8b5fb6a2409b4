// The window table, the main-thread rule and managed state.
#include "fw/app_core.h"

#include <algorithm>
#include <future>

#include "fw/clock.h"
#include "fw/log.h"

namespace fw {

std::string page_url(const std::string& route) {
    return "tavrel://localhost" + (route.starts_with('/') ? route : "/" + route);
}

// The paths and the shortcut grabber come from the backend, so backend_ must be non-null and
// declared before paths_ and shortcuts_ in the class: members are initialised in the order of
// declaration.
AppCore::AppCore(Config config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)),
      backend_(std::move(backend)),
      paths_(backend_->paths(config_.identifier)),
      shortcuts_(backend_->shortcut_grabber()) {
    backend_->attach(*this);
    backend_->configure(config_);
}

// The body runs before any member is destroyed, so the plugins go while the backend still exists.
AppCore::~AppCore() {
    plugins_.clear();  // plugins may hold threads that reach the backend
}

// The lock covers the look-up only. The window may close right after, so operations on the handle
// check its id again.
std::optional<Window> AppCore::find_window(const std::string& label) {
    std::lock_guard lock(mutex_);
    auto entry = std::find_if(windows_.begin(), windows_.end(),
                              [&](const WindowEntry& e) { return e.label == label; });
    if (entry == windows_.end()) return std::nullopt;
    return Window(shared_from_this(), entry->id, entry->label);
}

std::optional<Window> AppCore::find_window(uint64_t id) {
    std::lock_guard lock(mutex_);
    auto entry = std::find_if(windows_.begin(), windows_.end(),
                              [&](const WindowEntry& e) { return e.id == id; });
    if (entry == windows_.end()) return std::nullopt;
    return Window(shared_from_this(), entry->id, entry->label);
}

std::vector<Window> AppCore::windows() {
    std::lock_guard lock(mutex_);
    std::vector<Window> all;
    all.reserve(windows_.size());
    for (const auto& entry : windows_) all.emplace_back(shared_from_this(), entry.id, entry.label);
    return all;
}

bool AppCore::has_window(uint64_t id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const WindowEntry& e) { return e.id == id; });
}

void AppCore::require_window(uint64_t id) const {
    if (!has_window(id)) fail("the window is gone");
}

Window AppCore::create_window(const WindowBuilder& builder) {
    uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        bool taken = std::any_of(windows_.begin(), windows_.end(),
                                 [&](const WindowEntry& e) { return e.label == builder.label; });
        if (taken) fail("a window labelled " + builder.label + " exists already");
    }
    // A window taken from here already has its id, so neither a table entry nor a backend call
    // follows.
    if (const auto kept = take_window_ahead(builder))
        return Window(shared_from_this(), *kept, builder.label);
    {
        std::lock_guard lock(mutex_);
        id = next_id_++;
        // The entry goes in before the backend is called, so anything reported during creation
        // already finds the id.
        windows_.push_back({id, builder.label});
    }
    pages_.loading(id);
    try {
        backend_->create_window(id, builder, page_url(builder.route));
    } catch (...) {
        // A failed creation takes its entry back, which frees the label for another try; the id is
        // not reused.
        std::lock_guard lock(mutex_);
        std::erase_if(windows_, [&](const WindowEntry& e) { return e.id == id; });
        pages_.forget(id);
        throw;
    }
    return Window(shared_from_this(), id, builder.label);
}

// On the main thread a missing window or a failing operation reaches the caller as an exception.
// From other threads the call returns at once, and a window gone by the time the work runs is
// passed over silently.
void AppCore::request(uint64_t id, std::function<void(Backend&)> operation) {
    if (backend_->is_main_thread()) {
        require_window(id);
        operation(*backend_);
        return;
    }
    // The ticket lives as long as the queued closure, so known_window can tell that changes are
    // still waiting.
    post([this, id, operation = std::move(operation), ticket = queued_requests_.ticket()] {
        if (has_window(id)) operation(*backend_);
    });
}

// Queued even from the main thread, so the window is never closed inside the caller's own call.
void AppCore::close(uint64_t id) {
    post([this, id, ticket = queued_requests_.ticket()] {
        if (has_window(id)) backend_->close_window(id);
    });
}

// Gives nothing while requests are queued, since the backend's known state would not yet show
// their effect.
std::optional<KnownWindow> AppCore::known_window(uint64_t id) const {
    if (backend_->is_main_thread() || queued_requests_.any() || !has_window(id)) return std::nullopt;
    return backend_->known_window(id);
}

void AppCore::eval(uint64_t id, std::string script) {
    when_page_ready(id, [this, id, script = std::move(script)] { backend_->eval(id, script); });
}

// Runs the work at once if the page is ready, otherwise holds it for page_ready. A true result
// from hold means older work was dropped to make room, hence the warning.
void AppCore::when_page_ready(uint64_t id, std::function<void()> work) {
    request(id, [this, id, work = std::move(work)](Backend&) mutable {
        if (pages_.is_ready(id)) return work();
        if (!pages_.hold(id, std::move(work))) return;
        const auto window = find_window(id);
        log::warn("fw", "the page of the window " + (window ? window->label() : std::string()) +
                            " has not said it is ready: the oldest work held for it is dropped");
    });
}

void AppCore::page_loading(uint64_t window_id) {
    if (has_window(window_id)) pages_.loading(window_id);
}

// Held work runs before the backend is told. Each piece may close the window, so the table is
// checked again before every one.
void AppCore::page_ready(uint64_t window_id) {
    for (const auto& work : pages_.take_ready(window_id)) {
        if (!has_window(window_id)) return;  // closed by work run before
        run_guarded(work);
    }
    if (has_window(window_id)) backend_->page_said_ready(window_id);
}

void AppCore::answer(uint64_t id, PageAnswer answer) {
    on_main_thread([this, id, answer = std::move(answer)] {
        if (has_window(id)) backend_->answer(id, answer);
    });
}

void AppCore::forget_reply(uint64_t id, uint64_t reply) {
    on_main_thread([this, id, reply] {
        if (has_window(id)) backend_->forget_reply(id, reply);
    });
}

void AppCore::on_main_thread(std::function<void()> work) {
    if (backend_->is_main_thread())
        work();
    else
        post(std::move(work));
}

// Queued work does not keep the core alive: it is dropped if the core has gone. While it runs, the
// locked pointer holds the core, so closures may capture a bare this.
void AppCore::post(std::function<void()> work) {
    backend_->post([weak = weak_from_this(), work = std::move(work)] {
        if (auto alive = weak.lock()) run_guarded(work);
    });
}

// Blocks until the main thread has run the work and passes its exception on to the caller.
// Capturing the work by reference is sound because the caller waits here for as long as the
// closure may use it.
void AppCore::run_waited(const std::function<void()>& work) {
    if (backend_->is_main_thread()) {
        work();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto answer = done->get_future();
    backend_->post([weak = weak_from_this(), done, &work] {
        if (!weak.lock()) return;  // the waiter then sees a broken promise
        try {
            work();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    // Leaves the closure as the promise's only owner. If it is destroyed without answering, the
    // promise breaks and get() throws; with this copy kept, the wait would never end.
    done.reset();
    WaitScope waiting;
    try {
        answer.get();
    } catch (const std::future_error&) {
        fail("the main thread went away before answering");
    }
}

void AppCore::manage(std::type_index type, std::shared_ptr<void> value) {
    std::lock_guard lock(mutex_);
    states_.emplace(type, std::move(value));  // the first registration of a type stays
}

// Returns null for a type that was never registered.
std::shared_ptr<void> AppCore::find_state(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto found = states_.find(type);
    return found == states_.end() ? nullptr : found->second;
}

}  // namespace fw
