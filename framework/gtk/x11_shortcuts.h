#pragma once
// Global shortcuts: passive key grabs on the root window, on a connection of their own
// whose events the main loop reads.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "fw/shortcuts.h"
#include "x11_connection.h"

namespace fw::gtk {

class X11Shortcuts final : public ShortcutGrabber {
public:
    using PressHandler = std::function<void(const Accelerator&)>;
    /// `on_press` is called on the main thread.
    explicit X11Shortcuts(PressHandler on_press);
    ~X11Shortcuts() override;

    /// Grabs the chord with every Num Lock / Caps Lock combination; false (and nothing
    /// kept) when another client holds any of them or the key is unknown.
    bool grab(const Accelerator& chord) override;
    void release(const Accelerator& chord) override;

    /// Reads the pending events; the main loop calls it when the connection is readable.
    void dispatch_events();
    /// The same from the idle callback that `grab` schedules.
    void dispatch_queued();

private:
    using Grab = std::pair<unsigned, unsigned>;  ///< key code, modifier mask
    std::optional<Grab> to_grab(const Accelerator& chord);
    /// The modifier masks of a chord in every Num Lock / Caps Lock state.
    std::array<unsigned, 4> with_lock_states(unsigned modifiers) const;
    /// False when the server refused any of the Num Lock / Caps Lock combinations.
    bool grab_every_lock_state(const Grab& key);
    void ungrab(const Grab& grab);

    X11Connection x_;
    PressHandler on_press_;
    unsigned num_lock_mask_ = 0;
    unsigned watch_ = 0;
    unsigned idle_ = 0;  ///< the scheduled dispatch_queued, under x_'s lock
    std::map<Grab, Accelerator> grabs_;
};

/// The X key symbol for a key name of an accelerator; 0 when unknown.
unsigned long keysym_for_key(const std::string& key);

}  // namespace fw::gtk
