// Windows made ahead: outside the window table until a build of their label takes them,
// their page's calls held until then, and another made when the taken one closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "fw/command.h"
#include "test_app.h"

namespace fw::testing {
namespace {

// Follows a window made ahead from its hidden creation to the build that takes it, and on to its
// replacement after a close. build_window_ahead has the backend make a window that the table does
// not list; build_window then takes it if the label and the fixed settings match and its page has
// loaded, or creates a new one. Calls from its page are held until it is taken and then reach the
// handler, which stores them in calls. The backend's log tells the paths apart by the words ahead,
// take and create.
class WindowsAhead : public ::testing::Test {
protected:
    WindowsAhead() {
        AppBuilder builder;
        // Moving the call into the fixture keeps its responder, so a test can answer it later.
        builder.invoke_handler([this](CommandCall&& call) { calls.push_back(std::move(call)); });
        app.emplace(home.path(), std::move(builder));
        // The backend comes with the application, so this can be set only after emplace and before
        // anything is made ahead.
        app->backend->keeps_ahead = true;
        app->handle().build_window(labelled("toolbar"));  // the program's last window keeps it running
    }
    static WindowBuilder lens(std::optional<std::string> script = std::nullopt) {
        WindowBuilder builder = labelled("magnifier");
        builder.transparent = true;
        builder.initialization_script = std::move(script);
        return builder;
    }
    /// The id of the last window made ahead.
    uint64_t made_ahead() {
        // The search runs from the newest entry back. Entries begin with the id and stoull stops
        // at the space, so "5 ahead magnifier" gives 5; 0 means that none was made.
        const auto ops = app->backend->operations();
        for (auto op = ops.rbegin(); op != ops.rend(); ++op)
            if (op->ends_with(" ahead magnifier")) return std::stoull(*op);
        return 0;
    }
    // Destruction runs in reverse, so the application ends while its folder and the calls its
    // handler writes to still exist.
    TempDir home;
    std::vector<CommandCall> calls;
    std::optional<TestApp> app;
};

TEST_F(WindowsAhead, TheNextBuildOfTheLabelTakesTheWindowMadeAhead) {
    app->handle().build_window_ahead(lens());
    const uint64_t kept = made_ahead();
    ASSERT_NE(kept, 0u);
    EXPECT_FALSE(app->backend->window(kept).visible);
    EXPECT_FALSE(app->handle().get_window("magnifier"));
    EXPECT_EQ(app->handle().windows().size(), 1u);

    WindowBuilder asked = lens("window.screenshot = \"/tmp/a.png\";");
    // The request differs from the kept window in its script and visibility, neither of which
    // prevents the taking.
    asked.visible = true;
    const Window taken = app->handle().build_window(asked);
    EXPECT_EQ(taken.id(), kept);
    EXPECT_EQ(app->backend->operations().back(), std::to_string(kept) + " take magnifier");
    // Taking applies the settings asked for now, not those the window was made with.
    EXPECT_EQ(app->backend->window(kept).builder, asked);
    EXPECT_EQ(app->handle().get_window("magnifier")->id(), kept);
}

TEST_F(WindowsAhead, ItsPageIsAnsweredOnlyOnceTaken) {
    app->handle().build_window_ahead(lens());
    const uint64_t kept = made_ahead();
    // Sent before any build, the call has to wait. The move event after it must not surface
    // either, so exactly one call is expected once the window is taken.
    app->backend->host().page_message(kept, R"({"id":1,"name":"get_mouse_position","args":{}})", 0);
    app->backend->host().window_event(kept, WindowEvent{Moved{}});
    EXPECT_TRUE(calls.empty());
    app->handle().build_window(lens());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window.id(), kept);
    calls[0].responder.resolve(nullptr);
    app->backend->run_pending();
    // The reply carries the call's id 1, true for success, and the null given to resolve.
    EXPECT_EQ(app->backend->window(kept).scripts,
              std::vector<std::string>{"window.__TAVREL_IPC__.receive(1, true, null)"});
}

TEST_F(WindowsAhead, ThePageThatSaidItIsReadyWhileKeptGetsTheHostsScriptsOnceTaken) {
    // With this off the pages do not report ready by themselves, so the test decides whether the
    // message is sent.
    app->backend->pages_say_ready = false;
    for (const bool said : {true, false}) {
        SCOPED_TRACE(said ? "said ready" : "not yet");
        app->handle().build_window_ahead(lens());
        const uint64_t kept = made_ahead();
        if (said)
            app->backend->host().page_message(kept, R"({"id":7,"name":"plugin:page|ready","args":{}})",
                                              0);
        const Window taken = app->handle().build_window(lens());
        taken.eval("window.shown = true");
        app->backend->run_pending();
        const auto scripts = app->backend->window(kept).scripts;
        // A ready message received while the window was kept has to count after the taking: the
        // script then runs once. Without it the script is held back, and the count is 0.
        EXPECT_EQ(std::count(scripts.begin(), scripts.end(), "window.shown = true"), said ? 1 : 0);
        // Closing frees the label for the next round, but only the run_pending after it carries
        // the close out.
        taken.close();
        app->backend->run_pending();
    }
}

TEST_F(WindowsAhead, AnotherIsMadeWhenTheTakenOneCloses) {
    app->handle().build_window_ahead(lens());
    const uint64_t first = made_ahead();
    app->handle().build_window(lens()).close();
    // The close is still queued here, so the newest window made ahead is the one already taken.
    EXPECT_EQ(made_ahead(), first);  // none while it is open
    app->backend->run_pending();
    // Ids grow, so a larger one is a window made after the first.
    EXPECT_GT(made_ahead(), first);
    EXPECT_FALSE(app->handle().get_window("magnifier"));
}

TEST_F(WindowsAhead, ABuildTakesItOnlyWithTheSettingsItWasMadeWith) {
    struct Case {
        const char* change;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*apply)(WindowBuilder&);
        bool taken;
    };
    // The script, the query of the route, the visibility and the capture protection can still
    // change when the window is taken. The path of the route, the transparency and a position
    // differing from the kept window lead to a new one.
    const Case cases[] = {
        {"a script", [](WindowBuilder& b) { b.initialization_script = "window.x = 1"; }, true},
        {"the query of its route", [](WindowBuilder& b) { b.route += "?tools=pen"; }, true},
        {"hidden", [](WindowBuilder& b) { b.visible = false; }, true},
        {"kept out of captures", [](WindowBuilder& b) { b.content_protected = true; }, true},
        {"another route", [](WindowBuilder& b) { b.route = "/magnifier/other"; }, false},
        {"opaque", [](WindowBuilder& b) { b.transparent = false; }, false},
        {"a position",
         [](WindowBuilder& b) {
             b.position = LogicalPosition{1, 2};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        app->handle().build_window_ahead(lens());
        const uint64_t kept = made_ahead();
        WindowBuilder asked = lens();
        c.apply(asked);
        const Window built = app->handle().build_window(asked);
        EXPECT_EQ(built.id() == kept, c.taken);
        // This holds on both paths: a taken window and a new one end up with the settings asked
        // for.
        EXPECT_EQ(app->backend->window(built.id()).builder, asked);
        built.close();
        app->backend->run_pending();
    }
}

TEST_F(WindowsAhead, OneWhosePageHasNotLoadedIsReplacedByANewWindow) {
    // The kept window exists but its page counts as not loaded, so the build has to fall back to a
    // new window.
    app->backend->ahead_ready = false;
    app->handle().build_window_ahead(lens());
    const uint64_t kept = made_ahead();
    const Window built = app->handle().build_window(lens());
    EXPECT_NE(built.id(), kept);
    EXPECT_EQ(app->backend->operations().back(), std::to_string(built.id()) + " create magnifier");
}

TEST_F(WindowsAhead, ABackendThatKeepsNoneBuildsAsBefore) {
    // Asking for a window ahead is then no error: nothing is made, and the later build creates its
    // window in the usual way.
    app->backend->keeps_ahead = false;
    app->handle().build_window_ahead(lens());
    EXPECT_EQ(made_ahead(), 0u);
    const Window built = app->handle().build_window(lens());
    EXPECT_EQ(app->backend->operations().back(), std::to_string(built.id()) + " create magnifier");
}

}  // namespace
}  // namespace fw::testing
