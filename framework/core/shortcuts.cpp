// The global shortcut manager: which chords are registered, and their handlers. The
// system grab happens outside the lock, so a grabber that needs the main thread cannot
// deadlock with a handler running there.
#include "fw/shortcuts.h"

#include "fw/failure.h"

namespace fw {

GlobalShortcutManager::GlobalShortcutManager(ShortcutGrabber& grabber) : grabber_(grabber) {}

bool GlobalShortcutManager::is_registered(const std::string& chord) const {
    Accelerator parsed = parse_accelerator(chord);
    std::lock_guard lock(mutex_);
    return handlers_.contains(parsed);
}

void GlobalShortcutManager::register_chord(const std::string& chord, Handler handler) {
    Accelerator parsed = parse_accelerator(chord);
    if (is_registered(chord)) fail("the shortcut " + chord + " is registered already");
    if (!grabber_.grab(parsed)) fail("the system refused the shortcut " + chord);
    bool inserted = false;
    {
        std::lock_guard lock(mutex_);
        inserted = handlers_.emplace(parsed, std::move(handler)).second;
    }
    if (!inserted) {
        grabber_.release(parsed);  // another thread registered it meanwhile
        fail("the shortcut " + chord + " is registered already");
    }
}

void GlobalShortcutManager::unregister(const std::string& chord) {
    Accelerator parsed = parse_accelerator(chord);
    {
        std::lock_guard lock(mutex_);
        if (handlers_.erase(parsed) == 0) fail("the shortcut " + chord + " is not registered");
    }
    grabber_.release(parsed);
}

void GlobalShortcutManager::unregister_all() {
    std::map<Accelerator, Handler> released;
    {
        std::lock_guard lock(mutex_);
        released.swap(handlers_);
    }
    for (const auto& [chord, handler] : released) grabber_.release(chord);
}

void GlobalShortcutManager::dispatch_press(const Accelerator& chord) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto found = handlers_.find(chord);
        if (found == handlers_.end()) return;
        handler = found->second;
    }
    run_guarded(handler);
}

}  // namespace fw
