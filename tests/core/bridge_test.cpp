// Page calls: reading, routing to plugins, framework commands and the host's handler, and
// answers settled at most once in the calling page.
#include <gtest/gtest.h>

#include <thread>

#include "fw/command.h"
#include "fw/plugins.h"
#include "test_app.h"

namespace fw::testing {
namespace {

// An app with one window, whose invoke handler only stores the calls, so a test decides when and
// from which thread each is answered. Members are destroyed in reverse order: the window and the
// app go before the list the handler writes to, and the directory goes last.
class Bridge : public ::testing::Test {
protected:
    Bridge() {
        AppBuilder builder;
        builder.plugin(autostart_plugin());
        // The handler captures this, which is sound because the app that owns it is a member of
        // the same fixture.
        builder.invoke_handler([this](CommandCall&& call) { calls.push_back(std::move(call)); });
        app.emplace(home.path(), std::move(builder));
        window = app->handle().build_window(labelled("toolbar"));
    }
    // Delivers a raw message as if the toolbar page had sent it and runs the queued work. The
    // result is every script the window has received so far, not just the new ones, so tests with
    // several sends look at back().
    std::vector<std::string> send(const std::string& text) {
        app->backend->host().page_message(window->id(), text, 0);
        app->backend->run_pending();
        // The message may have closed the window, and FakeBackend::window() raises a failure for
        // an id it no longer knows.
        if (!app->handle().get_window(window->label())) return {};
        return app->backend->window(window->id()).scripts;
    }
    TempDir home;
    std::vector<CommandCall> calls;
    std::optional<TestApp> app;
    std::optional<Window> window;
};

// The second b overwrites the value in place: 1 becomes 3 while b stays ahead of a. The expected
// texts in the tests below depend on this order.
TEST(OrderedJson, ARepeatedKeyKeepsItsFirstPlaceAndLastValue) {
    auto value = Json::parse(R"({"b":1,"a":2,"b":3})");
    EXPECT_EQ(value.dump(), R"({"b":3,"a":2})");
}

TEST_F(Bridge, HostCommandsReachTheInvokeHandlerWithTheirArguments) {
    send(R"({"id":4,"name":"set_toolbar_expand","args":{"expand":true,"x":1,"expand":false}})");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "set_toolbar_expand");
    EXPECT_EQ(calls[0].args.dump(), R"({"expand":false,"x":1})");
    EXPECT_EQ(calls[0].window.label(), "toolbar");
    calls[0].responder.resolve(Json{{"ok", "文字"}});
    // The first answer settles the call. The exact one-element list below shows that this second
    // one never reaches the page.
    calls[0].responder.reject("second answer is dropped");
    app->backend->run_pending();
    EXPECT_EQ(app->backend->window(window->id()).scripts,
              std::vector<std::string>{R"(window.__TAVREL_IPC__.receive(4, true, {"ok":"文字"}))"});
}

// The first of two open calls is answered from another thread, the second after its window has
// closed. Neither may touch the page directly.
TEST_F(Bridge, AnAnswerFromAWorkerIsQueuedAndDroppedWhenThePageHasGone) {
    send(R"({"id":1,"name":"a","args":{}})");
    send(R"({"id":2,"name":"b","args":{}})");
    // Joining at once makes the order certain: the answer has been given before the queue is run.
    std::thread([&] { calls[0].responder.reject("no \"way\""); }).join();
    app->backend->run_pending();
    EXPECT_EQ(app->backend->window(window->id()).scripts.back(),
              R"(window.__TAVREL_IPC__.receive(1, false, "no \"way\""))");
    window->close();
    app->backend->run_pending();
    // The fake's eval() looks the window up with at(), which throws for an erased id, so a late
    // answer has to be dropped before it gets that far.
    EXPECT_NO_THROW(calls[1].responder.resolve(nullptr));
    EXPECT_NO_THROW(app->backend->run_pending());
}

// One message from the page and the single script expected in return.
struct Routed {
    std::string message;
    std::string script;  // empty: no answer
};

class Routing : public Bridge, public ::testing::WithParamInterface<Routed> {};

TEST_P(Routing, AnswersAsTheBridgeSays) {
    auto scripts = send(GetParam().message);
    if (GetParam().script.empty()) {
        EXPECT_TRUE(scripts.empty());
    } else {
        ASSERT_EQ(scripts.size(), 1u);
        EXPECT_EQ(scripts[0], GetParam().script);
    }
    // Holds for every row, answered or not: none of these messages may be passed on to the host's
    // handler.
    EXPECT_TRUE(calls.empty());
}

// A message with a usable id is answered even when its name or arguments are wrong. An id of 0, an
// id given as a string, text that is not JSON and a top-level array get no answer. The updater
// command is not found because the fixture registers only the autostart plugin. The last row nests
// 60000 arrays and is dropped although its id is 10.
INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(
        Routed{R"({"id":1,"name":"plugin:app|version","args":{}})",
               R"(window.__TAVREL_IPC__.receive(1, true, "1.0.7"))"},
        Routed{R"({"id":2,"name":"plugin:autostart|is_enabled","args":{}})",
               R"(window.__TAVREL_IPC__.receive(2, true, false))"},
        Routed{R"({"id":3,"name":"plugin:window|is_always_on_top","args":{}})",
               R"(window.__TAVREL_IPC__.receive(3, true, false))"},
        Routed{R"({"id":4,"name":"plugin:window|set_always_on_top","args":{"value":1}})",
               "window.__TAVREL_IPC__.receive(4, false, \"invalid args `value` for command "
               "`plugin:window|set_always_on_top`: expected a boolean\")"},
        Routed{
            R"({"id":5,"name":"plugin:nothing|here","args":{}})",
            R"(window.__TAVREL_IPC__.receive(5, false, "plugin command plugin:nothing|here not found"))"},
        Routed{
            R"({"id":6,"name":"plugin:opener|open_url","args":{"url":"file:///etc/passwd"}})",
            R"(window.__TAVREL_IPC__.receive(6, false, "the URL may not be opened: file:///etc/passwd"))"},
        Routed{
            R"({"id":7,"name":"plugin:updater|check","args":{}})",
            R"(window.__TAVREL_IPC__.receive(7, false, "plugin command plugin:updater|check not found"))"},
        Routed{R"({"id":8,"name":3,"args":{}})",
               R"(window.__TAVREL_IPC__.receive(8, false, "the call has no command name"))"},
        Routed{R"({"id":9,"name":"x","args":[]})",
               R"(window.__TAVREL_IPC__.receive(9, false, "the arguments of a call must be an object"))"},
        Routed{R"({"id":0,"name":"x","args":{}})", ""}, Routed{R"({"id":"1","name":"x"})", ""},
        Routed{"not json", ""}, Routed{"[1,2]", ""},
        Routed{R"({"id":10,"name":"x","args":{"a":)" + std::string(60000, '[') + std::string(60000, ']') +
                   "}}",
               ""}));

TEST_F(Bridge, FrameworkWindowCommandsActOnTheCallingWindow) {
    auto scripts = send(R"({"id":1,"name":"plugin:window|set_always_on_top","args":{"value":true}})");
    EXPECT_TRUE(app->backend->window(window->id()).on_top);
    EXPECT_EQ(scripts.back(), "window.__TAVREL_IPC__.receive(1, true, null)");
    send(R"({"id":2,"name":"plugin:opener|open_url","args":{"url":"https://docs.example/help"}})");
    // The entry carries id 0 because opening a URL is not tied to a window.
    EXPECT_EQ(app->backend->operations().back(), "0 open https://docs.example/help");
    send(R"({"id":3,"name":"plugin:window|close","args":{}})");
    // The close takes effect while send() is still running, which then returns an empty list.
    EXPECT_FALSE(app->handle().get_window("toolbar").has_value());
}

TEST_F(Bridge, AutostartCommandsWriteTheEntry) {
    send(R"({"id":1,"name":"plugin:autostart|enable","args":{}})");
    // The fake backend puts its config directory under the fixture's temporary home, so the entry
    // is written there and not in the user's own autostart directory.
    auto entry = home.path() / "config" / "autostart" / "Tavrel鼠标助手.desktop";
    EXPECT_TRUE(std::filesystem::exists(entry));
    auto scripts = send(R"({"id":2,"name":"plugin:autostart|is_enabled","args":{}})");
    // The plugin reports true once the entry has been written, where the routing table expects
    // false for a fresh home.
    EXPECT_EQ(scripts.back(), "window.__TAVREL_IPC__.receive(2, true, true)");
    send(R"({"id":3,"name":"plugin:autostart|disable","args":{}})");
    EXPECT_FALSE(std::filesystem::exists(entry));
}

}  // namespace
}  // namespace fw::testing
