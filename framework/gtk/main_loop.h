#pragma once
// The GLib main loop as the framework's main thread.
#include <functional>
#include <thread>

namespace fw::gtk {

class MainLoop {
public:
    MainLoop() : main_thread_(std::this_thread::get_id()) {}
    bool is_main_thread() const { return std::this_thread::get_id() == main_thread_; }
    /// Thread-safe; work runs on the main thread in the order posted.
    void post(std::function<void()> work);
    int run();
    void stop(int code);

private:
    std::thread::id main_thread_;
    int exit_code_ = 0;
};

}  // namespace fw::gtk
