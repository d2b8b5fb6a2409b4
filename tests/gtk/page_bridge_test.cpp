// The bridge script, run in JavaScriptCore with a stand-in for WebKit's message handler.
#include <gtest/gtest.h>

#include <jsc/jsc.h>

#include <string>

#include "page_bridge.h"

namespace fw::gtk {
namespace {

// Runs the text made by bridge_script in a fresh JavaScriptCore context for each test and observes
// its effect through further scripts. The handler set up here records each post in `posted` and
// returns the next promise queued in `replies`, or one resolved with undefined when none is left.
// Globals last from one run to the next within a test, so replies must be queued before the posts
// that take them.
class BridgeScript : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = jsc_context_new();
        // As a handler with replies does: each post gives a promise of the host's reply.
        run("var posted = []; var replies = []; var window = { webkit: { messageHandlers: { tavrel_ipc: {"
            " postMessage(m) { posted.push(m); return replies.shift() ?? Promise.resolve(undefined); } } "
            "} } };");
    }
    void TearDown() override { g_object_unref(context_); }

    // Gives the script's last value converted as JavaScript's String() would, so a count of zero
    // comes back as "0". An exception fails the test but does not stop it; it belongs to the
    // context and is not freed here.
    std::string run(const std::string& script) {
        JSCValue* value = jsc_context_evaluate(context_, script.c_str(), -1);
        JSCException* error = jsc_context_get_exception(context_);
        EXPECT_EQ(error, nullptr) << (error ? jsc_exception_get_message(error) : "");
        char* text = jsc_value_to_string(value);
        std::string out = text ? text : "";
        g_free(text);
        g_object_unref(value);
        return out;
    }

    JSCContext* context_ = nullptr;
};

TEST_F(BridgeScript, DefinesTheTransportWithTheLabel) {
    run(bridge_script("toolbar"));
    EXPECT_EQ(run("window.__TAVREL_IPC__.label"), "toolbar");
    EXPECT_EQ(run("typeof window.__TAVREL_IPC__.receive"), "function");
    EXPECT_EQ(run("typeof window.__TAVREL_IPC__.event"), "function");
}

TEST_F(BridgeScript, NoLabelChangesWhatTheScriptDoes) {
    // Pasted in unescaped, a quote, backslash or line break would end or alter a string literal,
    // and U+2028 counted as a line break there before ES2019.
    const std::string labels[] = {"a\"b", "c\\d'e", "line\nbreak", "</script>", "设置", "\u2028"};
    for (const auto& label : labels) {
        run(bridge_script(label));
        EXPECT_EQ(run("window.__TAVREL_IPC__.label"), label);
    }
}

TEST_F(BridgeScript, PostHandsTheTextToTheHost) {
    run(bridge_script("canvas"));
    // The number 42 must arrive as the string "42": the bridge converts what it is given to text.
    run("window.__TAVREL_IPC__.post('{\"id\":1}'); window.__TAVREL_IPC__.post(42);");
    EXPECT_EQ(run("JSON.stringify(posted)"), "[\"{\\\"id\\\":1}\",\"42\"]");
}

TEST_F(BridgeScript, AReplyWithAnAnswerSettlesTheCallThroughReceive) {
    run(bridge_script("spotlight"));
    // Replaces `receive` after the bridge is in place, so the bridge has to look it up when a
    // reply arrives, not keep the first function.
    run("var received = []; window.__TAVREL_IPC__.receive = (id, ok, value) => received.push([id, ok, "
        "value]);");
    // Each reply is JSON text holding id, success and value. Promise callbacks run once this
    // evaluation ends, hence the separate run that reads `received`.
    run("replies.push(Promise.resolve('[7,true,{\"x\":3,\"y\":-4,\"visible\":true}]'),"
        " Promise.resolve('[8,false,\"command nope not found\"]'));"
        "window.__TAVREL_IPC__.post('a'); window.__TAVREL_IPC__.post('b');");
    EXPECT_EQ(run("JSON.stringify(received)"),
              "[[7,true,{\"x\":3,\"y\":-4,\"visible\":true}],[8,false,\"command nope not found\"]]");
}

TEST_F(BridgeScript, AReplyWithoutAnAnswerLeavesTheCallToAScriptOrPending) {
    run(bridge_script("canvas"));
    run("var received = 0; window.__TAVREL_IPC__.receive = () => { received++; };");
    run("replies.push(Promise.resolve(undefined), Promise.reject(new Error('gone')));"
        "window.__TAVREL_IPC__.post('a'); window.__TAVREL_IPC__.post('b');");
    EXPECT_EQ(run("received"), "0");
}

}  // namespace
}  // namespace fw::gtk
