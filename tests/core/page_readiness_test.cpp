// The host's scripts and work for a page wait until the page says it is ready, and run in order.
#include <gtest/gtest.h>

#include <thread>

#include "fw/page_readiness.h"
#include "test_app.h"

namespace fw::testing {
namespace {

using Scripts = std::vector<std::string>;

// Each test opens a window whose page has not yet said it is ready, queues scripts or work for it,
// and then plays the page's part by sending messages to the host. What reached the page is read
// from the fake backend's record of scripts. The queue has to be pumped first, which scripts() and
// page_says() do, because work may be waiting for the main thread.
class PageReady : public ::testing::Test {
protected:
    PageReady() {
        // Must come before the window is built, since the fake page would otherwise report ready
        // at once.
        app.backend->pages_say_ready = false;
        window = app.handle().build_window(labelled("toolbar"));
    }
    Scripts scripts() {
        app.backend->run_pending();
        return app.backend->window(window->id()).scripts;
    }
    void page_says(const std::string& text) {
        app.backend->host().page_message(window->id(), text, 0);
        app.backend->run_pending();
    }
    void say_ready(int call = 1) {
        page_says(R"({"id":)" + std::to_string(call) + R"(,"name":"plugin:page|ready","args":{}})");
    }
    // The reply to the ready call is itself a script, so it shows up in the record after the held
    // ones.
    std::string ready_answer(int call = 1) {
        return "window.__TAVREL_IPC__.receive(" + std::to_string(call) + ", true, null)";
    }
    TempDir home;
    TestApp app{home.path()};
    std::optional<Window> window;
};

TEST_F(PageReady, ScriptsWaitForTheReadyPageAndThenRunInOrder) {
    window->eval("first()");
    // Joining at once fixes the order: the worker's script is handed over after first().
    std::thread([&] { window->eval("from_a_worker()"); }).join();
    EXPECT_EQ(scripts(), Scripts{});
    say_ready();
    EXPECT_EQ(scripts(), (Scripts{"first()", "from_a_worker()", ready_answer()}));
    window->eval("at_once()");
    // Read without pumping: once the page is ready, a script from the main thread goes out
    // directly.
    EXPECT_EQ(app.backend->window(window->id()).scripts.back(), "at_once()");
}

TEST_F(PageReady, TheBackendHearsOfTheReadyPageOnceItsHeldScriptsWentOut) {
    window->eval("held()");
    EXPECT_EQ(app.backend->window(window->id()).ready_after_scripts, std::nullopt);
    say_ready();
    // The count is 1, so held() had gone out but the reply to the ready call had not.
    EXPECT_EQ(app.backend->window(window->id()).ready_after_scripts, 1u);
}

TEST_F(PageReady, WorkForTheReadyPageRunsInOrderWithItsScripts) {
    std::vector<std::string> order;
    window->eval("first()");
    // Notes the latest script at the moment it runs; "first()" proves that second() was still
    // waiting.
    window->when_page_ready([&] { order.push_back(app.backend->window(window->id()).scripts.back()); });
    window->eval("second()");
    EXPECT_TRUE(order.empty());
    say_ready();
    EXPECT_EQ(order, Scripts{"first()"});
    window->when_page_ready([&] { order.push_back("at once"); });
    EXPECT_EQ(order, (Scripts{"first()", "at once"}));
}

TEST_F(PageReady, AnswersToThePagesCallsDoNotWait) {
    window->eval("held()");
    page_says(R"({"id":5,"name":"plugin:app|version","args":{}})");
    // The reply overtakes held(), which stays back because this call was not the ready one.
    EXPECT_EQ(scripts(), Scripts{R"(window.__TAVREL_IPC__.receive(5, true, "1.0.7"))"});
}

TEST_F(PageReady, APageThatLoadsAnewIsNotReadyUntilItSaysSo) {
    say_ready();
    // Loading again withdraws the readiness, so the next script is held until the second ready
    // call.
    app.backend->host().page_loading(window->id());
    window->eval("after_reload()");
    EXPECT_EQ(scripts(), Scripts{ready_answer()});
    say_ready(2);
    EXPECT_EQ(scripts(), (Scripts{ready_answer(), "after_reload()", ready_answer(2)}));
}

TEST_F(PageReady, APageThatNeverSaysItHoldsOnlyTheNewestScripts) {
    // Ten more than fit, so s0 to s9 are dropped and s10 is the oldest left.
    const auto count = PageReadiness::limit + 10;
    for (std::size_t i = 0; i < count; ++i) window->eval("s" + std::to_string(i) + "()");
    EXPECT_EQ(scripts(), Scripts{});
    say_ready();
    const Scripts run = scripts();
    // The extra entry is the reply to the ready call.
    ASSERT_EQ(run.size(), PageReadiness::limit + 1);
    EXPECT_EQ(run.front(), "s10()");
    EXPECT_EQ(run[PageReadiness::limit - 1], "s" + std::to_string(count - 1) + "()");
}

}  // namespace
}  // namespace fw::testing
