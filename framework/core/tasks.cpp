// The task runtime: one Asio thread pool for the process, never torn down, so a task that
// outlives its application (or the last handle to it) never joins its own worker.
#include "fw/tasks.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

#include "fw/app.h"
#include "fw/clock.h"
#include "fw/failure.h"

namespace fw {

namespace {

asio::thread_pool& pool() {
    static auto* shared = new asio::thread_pool(std::max(4u, std::thread::hardware_concurrency()));
    return *shared;
}

/// Counts one unit of work as active from construction until the unit ends.
class Activity {
public:
    Activity() {
        if (auto* o = activity_observer()) o->thread_started();
    }
    ~Activity() {
        if (auto* o = activity_observer()) o->thread_ended();
    }
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;
};

struct CountedWork {
    std::function<void()> body;
    std::shared_ptr<Activity> activity = std::make_shared<Activity>();
    void operator()() const {
        try {
            run_guarded(body);
        } catch (const ProcessExit&) {
            // The simulated desktop's exit from a worker: the backend has the code already.
        }
    }
};

}  // namespace

void run_task(std::function<void()> task) {
    CountedWork work{std::move(task)};
    asio::post(pool(), [work = std::move(work)]() mutable {
        work();
        work.activity.reset();
    });
}

void start_thread(std::function<void()> body) {
    CountedWork work{std::move(body)};
    try {
        std::thread([work = std::move(work)]() mutable {
            work();
            work.activity.reset();
        }).detach();
    } catch (const std::system_error& refused) {
        fail(std::string("a thread could not be started: ") + refused.what());
    }
}

}  // namespace fw
