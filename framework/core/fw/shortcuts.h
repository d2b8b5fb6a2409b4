#pragma once
// Global shortcuts: chords that work whichever program has the focus.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace fw {

/// A chord read from its accelerator text ("Ctrl+Alt+z", "Space", "F5", "r").
struct Accelerator {
    enum Modifier : uint32_t { Shift = 1, Ctrl = 2, Alt = 4, Meta = 8 };
    uint32_t modifiers = 0;
    std::string key;  ///< canonical key name: "A".."Z", "0".."9", "Space", "Up", "F1"...
    bool operator<(const Accelerator& o) const {
        return modifiers != o.modifiers ? modifiers < o.modifiers : key < o.key;
    }
    bool operator==(const Accelerator&) const = default;
};

/// Reads an accelerator text; Failure when it cannot be read.
Accelerator parse_accelerator(const std::string& text);

/// What a backend does to grab and release a chord system-wide.
class ShortcutGrabber {
public:
    virtual ~ShortcutGrabber() = default;
    /// False when the system refuses the chord (another program holds it).
    virtual bool grab(const Accelerator& chord) = 0;
    virtual void release(const Accelerator& chord) = 0;
};

class GlobalShortcutManager {
public:
    using Handler = std::function<void()>;
    explicit GlobalShortcutManager(ShortcutGrabber& grabber);

    /// Failure when the text cannot be read.
    bool is_registered(const std::string& chord) const;
    /// The handler is called on the main thread for each press. Failure when the text
    /// cannot be read, the chord is registered already, or the system refuses it.
    void register_chord(const std::string& chord, Handler handler);
    /// Failure when the text cannot be read or the chord is not registered.
    void unregister(const std::string& chord);
    void unregister_all();

    /// Called by the backend, on the main thread, when a grabbed chord is pressed.
    void dispatch_press(const Accelerator& chord);

private:
    ShortcutGrabber& grabber_;
    mutable std::mutex mutex_;
    std::map<Accelerator, Handler> handlers_;
};

}  // namespace fw
