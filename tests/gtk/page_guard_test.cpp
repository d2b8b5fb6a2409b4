// Only the program's own pages reach the host (only on the end-to-end desktop): a view
// stays on the program's origin, takes no drops, the bridge exists and answers only in our
// pages, every load a view begins is reported (the page then says when it is ready), and
// the local-file scheme serves only its scope, only to our pages.
#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "fw/log.h"
#include "fw_gtk/backend.h"
#include "gtk_backend.h"
#include "native_window.h"
#include "page_bridge.h"
#include "web_context.h"

namespace fw::gtk {
namespace {

namespace fs = std::filesystem;

struct RecordingHost final : BackendHost {
    void page_message(uint64_t, const std::string& text, uint64_t reply) override {
        messages.push_back(text);
        replies[text] = reply;
    }
    void page_loading(uint64_t) override { ++loads; }
    void window_event(uint64_t, const WindowEvent&) override {}
    void window_destroyed(uint64_t) override {}
    void tray_event(const TrayEvent&) override {}
    void shortcut_pressed(const Accelerator&) override {}
    void run_event(const RunEvent&) override {}
    std::vector<std::string> messages;
    std::map<std::string, uint64_t> replies;  ///< each text's way back
    int loads = 0;
};

/// Runs the main loop until `done` holds or `seconds` pass; the final value of `done`.
bool until(const std::function<bool()>& done, int seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

/// The text of what the body of an async function returns in the view's page ("" on error).
std::string run_in_page(WebKitWebView* view, const std::string& body) {
    struct Outcome {
        bool done = false;
        std::string text;
    } outcome;
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* out = static_cast<Outcome*>(data);
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(source), result, nullptr);
            if (value) {
                char* text = jsc_value_to_string(value);
                out->text = text ? text : "";
                g_free(text);
                g_object_unref(value);
            }
            out->done = true;
        },
        &outcome);
    until([&] { return outcome.done; });
    return outcome.text;
}

bool loaded(WebKitWebView* view) {
    return !webkit_web_view_is_loading(view) && webkit_web_view_get_uri(view);
}

/// The status a fetch of `path` through the local-file scheme gets in the page, or "failed".
std::string fetch_status(WebKitWebView* view, const std::string& path) {
    return run_in_page(view, "try { const r = await fetch('asset://localhost/' + encodeURIComponent(" +
                                 nlohmann::json(path).dump() +
                                 ")); return String(r.status); }"
                                 " catch (e) { return 'failed'; }");
}

class PageGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("TAVREL_E2E_DESKTOP")) GTEST_SKIP() << "only on the end-to-end desktop";
        if (!backend) {
            backend = make_backend().release();  // the web context takes the scope once
            Config config;
            config.identifier = identifier;
            config.asset_scope = {"screenshot.png", "skins/"};
            backend->configure(config);
            // Once the loop has run, a window gets its page as it is made.
            backend->post([] { backend->stop(0); });
            backend->run();
        }
        backend->attach(host_);
        fw::log::set_capture(true);
        fs::create_directories(data_dir() / "skins");
        std::ofstream(data_dir() / "screenshot.png") << "capture";
        std::ofstream(data_dir() / "skins" / "a.png") << "skin";
        std::ofstream(data_dir() / "secret.txt") << "secret";
    }
    void TearDown() override {
        if (IsSkipped()) return;
        std::error_code ignored;
        fs::remove_all(data_dir(), ignored);
    }
    static fs::path data_dir() { return fs::path(g_get_user_data_dir()) / identifier; }

    /// A window of ours showing `route`, loaded.
    WebKitWebView* open_page(uint64_t id, const std::string& route) {
        WindowBuilder builder;
        builder.label = "settings";
        builder.route = route;
        backend->create_window(id, builder, route);
        WebKitWebView* view = dynamic_cast<GtkBackend&>(*backend).find(id)->view;
        EXPECT_TRUE(until([&] { return loaded(view); }));
        return view;
    }

    // The process's own: test runs side by side never share the data folder.
    static inline const std::string identifier = "com.tavrelapp.guardtest-" + std::to_string(::getpid());
    static inline Backend* backend = nullptr;
    RecordingHost host_;
};

TEST_F(PageGuardTest, OurPagesHaveTheBridgeAndReachTheHost) {
    WebKitWebView* view = open_page(21, "/settings");
    EXPECT_EQ(run_in_page(view, "return typeof window.__TAVREL_IPC__"), "object");
    EXPECT_EQ(run_in_page(view, "return window.__TAVREL_IPC__.label"), "settings");
    run_in_page(view, "window.__TAVREL_IPC__.post('probe from our page'); return 1");
    EXPECT_TRUE(until([&] {
        return std::find(host_.messages.begin(), host_.messages.end(), "probe from our page") !=
               host_.messages.end();
    }));
    backend->close_window(21);
}

TEST_F(PageGuardTest, AnswersReachThePageInTheOrderGivenOverTheirRepliesOrByScript) {
    WebKitWebView* view = open_page(25, "/settings");
    run_in_page(view,
                // Kept from the page's own bridge, which takes `receive` over with each call.
                "window.got = []; Object.defineProperty(window.__TAVREL_IPC__, 'receive', {"
                " get() { return (id, ok, value) => got.push([id, ok, value]); }, set() {} });"
                "for (const id of [1, 2, 3, 4]) window.__TAVREL_IPC__.post('call ' + id); return 1");
    ASSERT_TRUE(until([&] { return host_.replies.size() >= 4 && host_.replies.contains("call 4"); }));
    const auto reply = [&](int call) { return host_.replies.at("call " + std::to_string(call)); };
    for (int call = 1; call <= 4; ++call) EXPECT_NE(reply(call), 0u);
    // Given from a worker, as a task's answer is: queued to the main thread in order.
    std::thread([&] {
        backend->post([&] { backend->answer(25, {2, reply(2), false, R"("设置 \u2028 refused")"}); });
        backend->post([&] {
            backend->answer(25, {1, reply(1), true, R"({"x":3,"y":-4,"visible":true})"});
        });
        backend->post([&] { backend->answer(25, {3, 0, true, "null"}); });  // by script
        backend->post([&] { backend->forget_reply(25, reply(4)); });
    }).join();
    EXPECT_TRUE(until([&] { return run_in_page(view, "return String(got.length)") == "3"; }));
    // A script is not ordered with the replies (WebKit delivers them apart).
    EXPECT_EQ(run_in_page(view, "return JSON.stringify(got.filter(([id]) => id !== 3))"),
              "[[2,false,\"设置 \u2028 refused\"],[1,true,{\"x\":3,\"y\":-4,\"visible\":true}]]");
    EXPECT_EQ(run_in_page(view, "return JSON.stringify(got.find(([id]) => id === 3))"), "[3,true,null]");
    EXPECT_EQ(run_in_page(view, "return String(got.length)"), "3");  // the forgotten call stays pending
    backend->close_window(25);
}

TEST_F(PageGuardTest, EveryLoadIsReportedAndThePageThenSaysItIsReady) {
    const auto ready_said = [&](long times) {
        return until([&] {
            return std::count_if(host_.messages.begin(), host_.messages.end(), [](const std::string& m) {
                       return m.find(R"("name":"plugin:page|ready")") != std::string::npos;
                   }) >= times;
        });
    };
    WebKitWebView* view = open_page(24, "/settings");
    EXPECT_TRUE(ready_said(1));
    EXPECT_EQ(host_.loads, 1);
    webkit_web_view_reload(view);
    EXPECT_TRUE(until([&] { return host_.loads == 2; }));
    EXPECT_TRUE(ready_said(2));
    backend->close_window(24);
}

TEST_F(PageGuardTest, AViewRefusesToLeaveOurOriginAndTakesNoDrops) {
    WebKitWebView* view = open_page(22, "/settings");
    const std::string own = webkit_web_view_get_uri(view);
    EXPECT_EQ(gtk_drag_dest_get_target_list(GTK_WIDGET(view)), nullptr);
    for (const std::string away : {"http://127.0.0.1:8123/elsewhere", "about:blank"}) {
        const auto refusal = "[fw::gtk][WARN] refused to open " + away + " in a page's view";
        run_in_page(view, "location.href = " + nlohmann::json(away).dump() + "; return 1");
        EXPECT_TRUE(until([&] {
            for (const auto& line : fw::log::captured_lines())
                if (line.ends_with(refusal)) return true;
            return false;
        })) << away;
        EXPECT_EQ(webkit_web_view_get_uri(view), own);
    }
    // Within our origin the view still navigates.
    run_in_page(view, "location.href = 'tavrel://localhost/settings/about'; return 1");
    EXPECT_TRUE(until([&] {
        return std::string(webkit_web_view_get_uri(view)) == "tavrel://localhost/settings/about";
    }));
    backend->close_window(22);
}

TEST_F(PageGuardTest, LocalFilesAreServedOnlyInTheirScope) {
    WebKitWebView* view = open_page(23, "/settings");
    const std::string data = data_dir().string();
    struct Case {
        std::string path;
        std::string status;
    };
    const Case cases[] = {
        {data + "/screenshot.png", "200"},
        {data + "/skins/a.png", "200"},
        {data + "/skins/missing.png", "404"},
        {data + "/secret.txt", "403"},
        {data + "/skins/../secret.txt", "403"},
        {data + "/skins", "403"},
        {"/etc/hostname", "403"},
        {"screenshot.png", "403"},
    };
    for (const auto& c : cases) EXPECT_EQ(fetch_status(view, c.path), c.status) << c.path;
    EXPECT_EQ(run_in_page(view, "const r = await fetch('asset://localhost/' + encodeURIComponent(" +
                                    nlohmann::json(data + "/screenshot.png").dump() +
                                    ")); return await r.text()"),
              "capture");
    backend->close_window(23);
}

/// A view of ours made without the navigation guard shows a page of another origin: what a
/// page that got in anyway could do.
TEST_F(PageGuardTest, AnotherOriginsPageGetsNoBridgeNoAnswerAndNoFiles) {
    const fs::path storage = data_dir() / "other-context";
    fs::create_directories(storage);
    WebContext context(storage, "", {"secret.txt"});
    std::ofstream(storage / "secret.txt") << "secret";
    std::vector<std::string> received;
    WebKitUserContentManager* content = make_page_content("settings", std::nullopt);
    WebKitWebView* view = context.create_view(content, nullptr);
    g_object_ref_sink(view);
    g_object_unref(content);
    serve_page_messages(view, [&](const std::string& text, uint64_t) { received.push_back(text); });
    const std::string post =
        "window.webkit.messageHandlers.tavrel_ipc.postMessage('{\"id\":1,\"name\":\"hotkey_list\","
        "\"args\":{}}');";
    struct Case {
        const char* base;
        const char* bridge;
        std::size_t messages;
        std::string file;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8123/evil", "undefined", 0, "failed"},
        {"tavrel://localhost/settings", "object", 1, "200"},
    };
    for (const auto& c : cases) {
        received.clear();
        webkit_web_view_load_html(view, "<html><body>page</body></html>", c.base);
        ASSERT_TRUE(
            until([&] { return loaded(view) && std::string(webkit_web_view_get_uri(view)) == c.base; }));
        EXPECT_EQ(run_in_page(view, "return typeof window.__TAVREL_IPC__"), c.bridge) << c.base;
        // The page's message is on its way before the answer to this script.
        run_in_page(view, post + " return 1");
        until([&] { return received.size() >= c.messages; }, 2);
        EXPECT_EQ(received.size(), c.messages) << c.base;
        EXPECT_EQ(fetch_status(view, (storage / "secret.txt").string()), c.file) << c.base;
    }
    g_object_unref(view);
}

}  // namespace
}  // namespace fw::gtk
