#pragma once
// The pointer's place on the screen, asked of the server only when it may have moved: the
// pointer overlay's follower wants it a hundred times a second, and a round trip each
// time is most of what the program costs while the pointer rests. The devices' motions
// (also XTest's) arrive as raw events on a connection of its own; a pointer moved by a
// client's warp sends none, so without raw events the server is still asked now and then.
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "fw/native.h"
#include "x11_connection.h"

namespace fw::gtk {

class X11PointerPosition {
public:
    /// How stale an answer may get while no device moves the pointer: a warp (another
    /// program placing the pointer) shows within this time.
    static constexpr std::chrono::milliseconds warp_check{100};

    explicit X11PointerPosition(
        std::chrono::milliseconds stale_at_most = warp_check);  ///< Failure without a display
    ~X11PointerPosition();
    X11PointerPosition(const X11PointerPosition&) = delete;
    X11PointerPosition& operator=(const X11PointerPosition&) = delete;

    /// The pointer's place; false when the server cannot say (the pointer is on another
    /// screen). Asks the server when a device moved the pointer since the last answer, when
    /// the last answer is older than `stale_at_most`, or when the server has no raw events.
    bool read(Point& out);

private:
    bool drain();
    void keep_drained();

    X11Connection x_;
    std::chrono::milliseconds stale_at_most_;
    bool raw_motion_ = false;  ///< the server reports the devices' motions
    bool moved_ = false;       ///< a motion was drained by the thread since the last answer
    std::optional<Point> known_;
    std::chrono::steady_clock::time_point asked_at_;
    int wake_;  ///< an eventfd that ends the thread
    std::thread thread_;
};

}  // namespace fw::gtk
