#pragma once
// The global mouse hook: XInput 2.2 raw button events on the root window, read on a
// thread of each hook's own (raw events still arrive while another client grabs).
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "fw/mouse_hook.h"

namespace fw::gtk {

class X11MouseHooks {
public:
    /// False when the server has no XInput 2.2 or the thread cannot start.
    bool install(std::function<void(const MouseEvent&)> callback);

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<void>> hooks_;  ///< kept for the life of the process
};

}  // namespace fw::gtk
