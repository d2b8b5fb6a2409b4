// Failures reach the hook with their location; only the failing unit ends.
#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "fw/app.h"
#include "fw/failure.h"
#include "fw/poison.h"
#include "test_app.h"

namespace fw::testing {
namespace {

/// Collects the hook's records; restores the default hook afterwards.
class HookRecorder {
public:
    HookRecorder() {
        // The hook keeps a pointer to this object, which is why the destructor has to remove it
        // and why copying is deleted. The mutex is needed because units can fail on other threads.
        set_failure_hook([this](const FailureRecord& record) {
            std::lock_guard lock(mutex_);
            records_.push_back(record);
            // A promise can be fulfilled only once, and a second set_value() would throw inside
            // the hook, so only the first record signals.
            if (records_.size() == 1) first_.set_value();
        });
    }
    ~HookRecorder() { set_failure_hook(nullptr); }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;
    // Needed before reading records() when the failing unit runs on another thread. It blocks for
    // as long as no failure has been reported.
    void wait_for_first() { first_future_.wait(); }
    std::vector<FailureRecord> records() {
        std::lock_guard lock(mutex_);
        return records_;
    }

private:
    std::mutex mutex_;
    std::vector<FailureRecord> records_;
    std::promise<void> first_;
    // Must stay declared after first_, since members are initialised in order of declaration.
    std::future<void> first_future_ = first_.get_future();
};

TEST(Failure, RunGuardedReportsWhereTheFailureWasRaised) {
    HookRecorder hook;
    unsigned line = 0;
    bool finished = run_guarded([&] {
        // Stores the number of the next line, where fail() is called; the two lines have to stay
        // together.
        line = __LINE__ + 1;
        fail("the message");
    });
    EXPECT_FALSE(finished);
    auto records = hook.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].line, line);
    EXPECT_GT(records[0].column, 0u);
    EXPECT_NE(records[0].file.find("failure_test.cpp"), std::string::npos);
    EXPECT_EQ(records[0].message, "the message");
}

// A standard exception carries no source location, so the report names the line that called
// run_guarded(). The throw stands on that same line here.
TEST(Failure, OtherExceptionsAreReportedWhereCaught) {
    HookRecorder hook;
    unsigned line = __LINE__ + 1;
    EXPECT_FALSE(run_guarded([] { throw std::out_of_range("index"); }));
    auto records = hook.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].line, line);
    EXPECT_EQ(records[0].message, "index");
}

// ProcessExit is a request to end and not a failure: the guard lets it through and the hook hears
// nothing. A body that returns normally gives true.
TEST(Failure, ProcessExitPassesThroughTheGuard) {
    HookRecorder hook;
    EXPECT_THROW(run_guarded([] { throw ProcessExit{3}; }), ProcessExit);
    EXPECT_TRUE(hook.records().empty());
    EXPECT_TRUE(run_guarded([] {}));
}

class UnitFailure : public ::testing::TestWithParam<std::string> {};

// The same failing body runs as a task, a thread or a main-loop handler, and in each case gives
// one record that names this file.
TEST_P(UnitFailure, EndsOnlyThatUnit) {
    TempDir home;
    TestApp app(home.path());
    HookRecorder hook;
    auto body = [] { fail("secret text"); };
    if (GetParam() == "task") app.handle().spawn_task(body);
    if (GetParam() == "thread") app.handle().spawn_thread(body);
    if (GetParam() == "handler") app.handle().run_on_main(body);
    // Runs the handler queued by run_on_main(); the wait that follows covers the units that run
    // elsewhere.
    app.backend->run_pending();
    hook.wait_for_first();
    auto records = hook.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].file.find("failure_test.cpp"), std::string::npos);
    // The process goes on: more work still runs.
    std::promise<void> later;
    app.handle().spawn_task([&] { later.set_value(); });
    // Would block for good if the failure had stopped tasks from running.
    later.get_future().wait();
}

INSTANTIATE_TEST_SUITE_P(Units, UnitFailure, ::testing::Values("task", "thread", "handler"));

// Poison is set when a guard is destroyed by an escaping failure. A later lock() still succeeds
// and only reports the poison, leaving the decision to the caller.
TEST(Poison, AHolderThatFailsPoisonsTheLock) {
    Poisonable<int> value(1);
    EXPECT_FALSE(value.lock().poisoned());
    run_guarded([&] {
        auto guard = value.lock();
        *guard = 2;
        fail("while holding");
    });
    EXPECT_TRUE(value.is_poisoned());
    auto guard = value.lock();
    EXPECT_TRUE(guard.poisoned());
    EXPECT_EQ(*guard, 2);  // the value stays as it was left
}

// What counts is whether the failure leaves the guard's scope, not whether one was raised while
// the lock was held.
TEST(Poison, AFailureCaughtInsideTheHolderLeavesItSound) {
    Poisonable<int> value;
    {
        auto guard = value.lock();
        try {
            fail("handled");
        } catch (const Failure&) {
        }
    }
    EXPECT_FALSE(value.is_poisoned());
}

// Starting from 1, a sound lock takes the 5 and every read gives 5. A poisoned one keeps 1: the
// reads with a fallback give -1, while plain dereferencing still gives 1.
TEST(Poison, NamedOperationsApplyTheirRuleOnlyToAPoisonedLock) {
    for (const bool poisoned : {false, true}) {
        Poisonable<int> value(1);
        if (poisoned)
            run_guarded([&] {
                auto guard = value.lock();
                fail("while holding");
            });
        value.set_unless_poisoned(5);
        const int stored = poisoned ? 1 : 5;
        EXPECT_EQ(value.read_or(-1), poisoned ? -1 : stored) << poisoned;
        EXPECT_EQ(value.lock().value_or(-1), poisoned ? -1 : stored) << poisoned;
        EXPECT_EQ(*value.lock(), stored) << poisoned;
        // On a poisoned lock read_or_fail() raises, which the next test covers.
        if (!poisoned) {
            EXPECT_EQ(value.read_or_fail("value"), stored);
        }
    }
}

TEST(Poison, ReadOrFailRaisesAtTheCallersLocation) {
    Poisonable<bool> flag(true);
    run_guarded([&] {
        auto guard = flag.lock();
        fail("while holding");
    });
    // The call stands two lines below this one, so a line added between them has to be counted
    // here.
    const auto line = std::source_location::current().line() + 2;
    try {
        static_cast<void>(flag.read_or_fail("visible"));
        ADD_FAILURE() << "a poisoned lock was read";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.where().line(), line);
        EXPECT_NE(std::string(failure.where().file_name()).find("failure_test.cpp"), std::string::npos);
    }
}

}  // namespace
}  // namespace fw::testing
