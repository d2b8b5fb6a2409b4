// The main-thread rule of window requests, queries and close, and the window table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <tuple>

#include "fw/failure.h"
#include "fw/window.h"
#include "test_app.h"

namespace fw::testing {
namespace {

// Exercises the rule that window work runs on the main thread, which here is the test's own
// thread. Requests made there reach the backend at once, while those of a worker wait in a queue
// until run_pending. A worker's query blocks until the main thread answers it, unless the backend
// keeps the answer and the worker has no request of its own still queued. The fixture's toolbar is
// window 1, and its creation is the first logged operation. A worker that waits for the main
// thread has to be pumped before it is joined, or both would wait forever.
class Threading : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the application needs the folder,
    // and the window needs the application.
    TempDir home;
    TestApp app{home.path()};
    Window window = app.handle().build_window(labelled("toolbar"));

    /// Pumps the main thread until `done` (a worker waiting for a query needs the pump).
    void pump_until(const std::atomic<bool>& done) {
        while (!done) {
            app.backend->run_pending();
            std::this_thread::yield();
        }
        // The last requests may have been queued after the loop's final pass and before done was
        // seen, so one more pass runs them.
        app.backend->run_pending();
    }
};

TEST(WeakAppHandle, ReachesTheApplicationOnlyWhileItLives) {
    TempDir home;
    auto test = std::make_unique<TestApp>(home.path());
    const WeakAppHandle weak = test->handle().downgrade();
    ASSERT_TRUE(weak.upgrade());
    // Comparing addresses shows that it is the same application's configuration and not an equal
    // copy.
    EXPECT_EQ(&weak.upgrade()->config(), &test->handle().config());
    // The weak handle is still held here, so the failed upgrade below shows that it does not keep
    // the application alive.
    test.reset();
    EXPECT_FALSE(weak.upgrade());
}

TEST_F(Threading, RequestsOnMainRunAtOnce) {
    window.set_size(PhysicalSize{300, 200});
    window.hide();
    // An empty queue proves that both requests ran inside the calls themselves.
    EXPECT_EQ(app.backend->queued(), 0u);
    auto ops = app.backend->operations();
    EXPECT_EQ(std::vector<std::string>(ops.end() - 2, ops.end()),
              (std::vector<std::string>{"1 size 300x200", "1 hide"}));
}

TEST_F(Threading, WorkerRequestsRunInOrderOnMainWithoutWaiting) {
    std::thread worker([&] {
        window.set_position(PhysicalPosition{-10, 20});
        window.show();
        window.set_always_on_top(true);
        window.eval("x()");
    });
    worker.join();  // it finished without the main thread having run anything
    EXPECT_EQ(app.backend->queued(), 4u);
    EXPECT_EQ(app.backend->operations().size(), 1u);  // only the creation so far
    app.backend->run_pending();
    EXPECT_EQ(app.backend->operations(),
              (std::vector<std::string>{"1 create toolbar", "1 position -10,20", "1 show", "1 top"}));
    // The script is the fourth queued request, but the backend lists it with the window's scripts
    // and not among the operations.
    EXPECT_EQ(app.backend->window(1).scripts, std::vector<std::string>{"x()"});
}

TEST_F(Threading, WorkerQueriesWaitForTheMainThread) {
    app.backend->set_scale(1, 1.5);
    std::atomic<bool> done{false};
    // A plain double is enough, because the test reads it only after join.
    double scale = 0;
    std::thread worker([&] {
        scale = window.scale_factor();
        done = true;
    });
    pump_until(done);
    worker.join();
    EXPECT_EQ(scale, 1.5);
}

TEST_F(Threading, WorkerQueriesAreAnsweredFromWhatTheBackendKeepsWithoutTheMainThread) {
    app.backend->keeps_known_windows = true;
    window.set_size(PhysicalSize{300, 200});
    auto answers = std::async(std::launch::async, [&] {
        return std::tuple{window.inner_size(), window.hwnd().hwnd, window.is_closable()};
    });
    // The bounded wait turns a query that needs the main thread into a failed expectation instead
    // of a hang. The pump below has to come before get, which would otherwise block on such a
    // worker.
    const bool answered = answers.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    app.backend->run_pending();  // lets a worker that waits for the main thread finish all the same
    EXPECT_TRUE(answered);
    EXPECT_EQ(answers.get(), std::tuple(PhysicalSize{300, 200}, Hwnd{1}, true));
}

TEST_F(Threading, WorkerQueryAfterItsOwnQueuedRequestWaitsForTheMainThread) {
    app.backend->keeps_known_windows = true;
    window.set_size(PhysicalSize{300, 200});
    std::atomic<bool> done{false};
    PhysicalSize size;
    std::thread worker([&] {
        // Until the pump runs this, the backend still holds 300x200; an answer taken from there
        // would hide the worker's own change.
        window.set_size(PhysicalSize{640, 480});
        size = window.inner_size();
        done = true;
    });
    pump_until(done);
    worker.join();
    EXPECT_EQ(size, (PhysicalSize{640, 480}));
}

TEST_F(Threading, CloseOnMainTakesEffectAtTheNextTurn) {
    window.close();
    // The close is only queued, so the label is still found and the window still answers until
    // run_pending.
    EXPECT_TRUE(app.handle().get_window("toolbar").has_value());
    EXPECT_TRUE(window.is_visible());
    app.backend->run_pending();
    EXPECT_FALSE(app.handle().get_window("toolbar").has_value());
    EXPECT_THROW(window.show(), Failure);
    EXPECT_THROW(window.is_visible(), Failure);
}

TEST_F(Threading, QueuedRequestForAGoneWindowIsDropped) {
    // Joining at once puts the show into the queue ahead of the close, so it still runs and is
    // logged first.
    std::thread([&] { window.show(); }).join();
    window.close();
    app.backend->run_pending();
    EXPECT_EQ(app.backend->operations(),
              (std::vector<std::string>{"1 create toolbar", "1 show", "1 close"}));
    // The window is gone before this request is queued. Nobody waits for its result, so it is
    // dropped, whereas the same kind of call on the main thread throws Failure.
    std::thread([&] { window.hide(); }).join();
    EXPECT_NO_THROW(app.backend->run_pending());
}

TEST_F(Threading, WorkerQueryOnAGoneWindowFails) {
    window.close();
    app.backend->run_pending();
    std::atomic<bool> done{false};
    bool failed = false;
    std::thread worker([&] {
        // The failure has to be caught inside the thread, since an exception leaving a thread's
        // function ends the process. Setting done after the catch lets the pump stop in either
        // case.
        try {
            window.inner_size();
        } catch (const Failure&) {
            failed = true;
        }
        done = true;
    });
    pump_until(done);
    worker.join();
    EXPECT_TRUE(failed);
}

struct Conversion {
    double scale;
    LogicalSize size;
    LogicalPosition position;
    std::string size_op, position_op;
};

class LogicalToPhysical : public Threading, public ::testing::WithParamInterface<Conversion> {};

TEST_P(LogicalToPhysical, UsesTheWindowsScaleFactor) {
    const auto& c = GetParam();
    // The scale has to be set first, because logical values are converted with the scale in force
    // at the call.
    app.backend->set_scale(1, c.scale);
    window.set_size(c.size);
    window.set_position(c.position);
    auto ops = app.backend->operations();
    EXPECT_EQ(ops[ops.size() - 2], c.size_op);
    EXPECT_EQ(ops.back(), c.position_op);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogicalToPhysical,
    ::testing::Values(Conversion{1.0, {800, 600}, {10, 20}, "1 size 800x600", "1 position 10,20"},
                      Conversion{1.5, {101, 33}, {-7, 3}, "1 size 152x50", "1 position -11,5"},
                      Conversion{2.0, {0.25, 10}, {-1920, 0}, "1 size 1x20", "1 position -3840,0"},
                      Conversion{1.25, {-5, 4}, {0.2, 0.6}, "1 size 0x5", "1 position 0,1"}));

TEST_F(Threading, TableKeepsBuildOrderAndRefusesATakenLabel) {
    app.handle().build_window(labelled("canvas"));
    app.handle().build_window(labelled("cursor"));
    std::vector<std::string> labels;
    for (const auto& w : app.handle().windows()) labels.push_back(w.label());
    EXPECT_EQ(labels, (std::vector<std::string>{"toolbar", "canvas", "cursor"}));
    EXPECT_THROW(app.handle().build_window(labelled("canvas")), Failure);
    EXPECT_FALSE(app.handle().get_window("settings").has_value());
    // Ids follow the order of building: the toolbar is 1, so the canvas is 2.
    EXPECT_EQ(app.backend->window(2).url, "tavrel://localhost/canvas");
}

TEST_F(Threading, WorkerBuildsAWindowThroughTheMainThread) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        app.handle().build_window(labelled("settings"));
        done = true;
    });
    // Building from a worker waits for the main thread, so joining before this pump would never
    // return.
    pump_until(done);
    worker.join();
    EXPECT_TRUE(app.handle().get_window("settings").has_value());
}

// Never handed to manage, so asking for it has to fail.
struct Unmanaged {};

TEST_F(Threading, MissingStateIsAFailureNamingTheType) {
    try {
        app.handle().state<Unmanaged>();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("fw::testing::(anonymous namespace)::Unmanaged"),
                  std::string::npos)
            << failure.what();
    }
    app.handle().manage(std::make_shared<int>(7));
    app.handle().manage(std::make_shared<int>(8));
    // A second value of a type already managed does not replace the first, so 7 stays.
    EXPECT_EQ(app.handle().state<int>(), 7);
}

}  // namespace
}  // namespace fw::testing
