#pragma once
// Whether each window's page is ready for the host, and what waits until it is. A page is
// ready once it says so (`plugin:page|ready`, sent when its own functions are defined);
// until then the work given for it (the host's scripts, code to run once it is ready)
// waits, and runs in the order given when it is. A page that loads anew (a reload, a
// navigation) is not ready again until it says so. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace fw {

class PageReadiness {
public:
    using Work = std::function<void()>;
    /// At most this much work waits for one page; newer work pushes out the oldest, so a
    /// page that never says it is ready costs a bounded amount of memory.
    static constexpr std::size_t limit = 256;

    /// The window's page begins to load (also when the window is built): not ready.
    void loading(uint64_t id);
    /// True unless the window's page is loading. A window never seen is ready.
    bool is_ready(uint64_t id) const;
    /// Keeps `work` until the page is ready. True when this pushed out the oldest work held
    /// for the first time since the page began to load.
    bool hold(uint64_t id, Work work);
    /// The page says it is ready: the work held for it, oldest first.
    std::vector<Work> take_ready(uint64_t id);
    /// The window is gone: its held work with it.
    void forget(uint64_t id) { loading_.erase(id); }

private:
    struct Loading {
        std::deque<Work> held;
        bool dropped = false;
    };
    std::map<uint64_t, Loading> loading_;  ///< the windows whose pages are loading
};

}  // namespace fw
