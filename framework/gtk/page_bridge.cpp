#include "page_bridge.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "page_guard.h"

namespace fw::gtk {
namespace {

constexpr const char* handler_name = "tavrel_ipc";
constexpr const char* handler_key = "tavrel-page-message-handler";
constexpr const char* replies_key = "tavrel-page-replies";

/// The way back to one call: the message's reply, and the script context its value is
/// made in. A reply let go unanswered settles the page's promise with undefined, which
/// the bridge ignores: the call stays pending.
struct WaitingReply {
    std::unique_ptr<WebKitScriptMessageReply, decltype(&webkit_script_message_reply_unref)> reply;
    std::unique_ptr<JSCContext, decltype(&g_object_unref)> context;
};

/// The calls of one view that wait for their answer, by the number handed to the host.
struct WaitingReplies {
    uint64_t last = 0;
    std::map<uint64_t, WaitingReply> waiting;
};

WaitingReplies& replies_of(WebKitWebView* view) {
    return *static_cast<WaitingReplies*>(g_object_get_data(G_OBJECT(view), replies_key));
}

/// Scripts go only into documents of the program's own origin: a page of any other origin
/// never sees the bridge or a window's globals.
void add_script(WebKitUserContentManager* content, const std::string& source) {
    const std::string own_pages = std::string(own_origin) + "/*";
    const char* const allowed[] = {own_pages.c_str(), nullptr};
    WebKitUserScript* script = webkit_user_script_new(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        allowed, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

/// `data` is the view. Any document can post to the handler itself, so a message counts
/// only while the view shows one of our pages; others are dropped unanswered.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
    auto* view = WEBKIT_WEB_VIEW(data);
    if (!shows_own_page(view) || !jsc_value_is_string(value)) return TRUE;
    WaitingReplies& replies = replies_of(view);
    const uint64_t number = ++replies.last;
    replies.waiting.emplace(
        number, WaitingReply{{webkit_script_message_reply_ref(reply), &webkit_script_message_reply_unref},
                             {JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), &g_object_unref}});
    char* text = jsc_value_to_string(value);
    (*static_cast<PageMessageHandler*>(g_object_get_data(G_OBJECT(view), handler_key)))(text, number);
    g_free(text);
    return TRUE;
}

}  // namespace

std::string bridge_script(const std::string& label, bool kept) {
    // The label is written as JSON text, so no label can change what the script does.
    return "(function () {\n"
           "  const channel = window.webkit.messageHandlers." +
           std::string(handler_name) +
           ";\n"
           "  const ipc = {\n"
           "    label: " +
           nlohmann::json(label).dump() +
           ",\n"
           "    kept: " +
           std::string(kept ? "true" : "false") +
           ",\n"
           "    post(message) {\n"
           // The host answers a call over the message's reply, as [id, ok, value] in JSON;
           // a reply without such an answer leaves the call to a script, or pending.
           "      channel.postMessage(String(message)).then((answer) => {\n"
           "        if (typeof answer !== 'string') return;\n"
           "        const [id, ok, value] = JSON.parse(answer);\n"
           "        ipc.receive(id, ok, value);\n"
           "      }, () => {});\n"
           "    },\n"
           "    receive() {},\n"
           "    event() {},\n"
           "  };\n"
           "  window.__TAVREL_IPC__ = ipc;\n"
           "})();\n";
}

WebKitUserContentManager* make_page_content(const std::string& label,
                                            const std::optional<std::string>& init_script, bool kept) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    add_script(content, bridge_script(label, kept));
    if (init_script) add_script(content, *init_script);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handler_name,
                                                                           nullptr);
    return content;
}

std::string opening_script(const std::string& route, const std::optional<std::string>& init_script) {
    // The route is written as JSON text, so no route can change what the script does.
    return "history.replaceState(null, \"\", " + nlohmann::json(route).dump() +
           ");window.dispatchEvent(new PopStateEvent(\"popstate\"));\n" + init_script.value_or("") +
           "\n;window.__TAVREL_IPC__.kept = false;window.__TAVREL_IPC__.event(\"window://opened\", "
           "null);";
}

void serve_page_messages(WebKitWebView* view, PageMessageHandler on_message) {
    g_object_set_data_full(G_OBJECT(view), handler_key, new PageMessageHandler(std::move(on_message)),
                           [](gpointer handler) { delete static_cast<PageMessageHandler*>(handler); });
    g_object_set_data_full(G_OBJECT(view), replies_key, new WaitingReplies,
                           [](gpointer replies) { delete static_cast<WaitingReplies*>(replies); });
    const std::string signal = std::string("script-message-with-reply-received::") + handler_name;
    // Tied to the view: no message reaches a handler once the view is gone.
    g_signal_connect_object(webkit_web_view_get_user_content_manager(view), signal.c_str(),
                            G_CALLBACK(on_script_message), view, GConnectFlags{});
}

bool answer_page_call(WebKitWebView* view, uint64_t reply, const std::string& answer) {
    WaitingReplies& replies = replies_of(view);
    const auto found = replies.waiting.find(reply);
    if (found == replies.waiting.end()) return false;
    JSCValue* value = jsc_value_new_string(found->second.context.get(), answer.c_str());
    webkit_script_message_reply_return_value(found->second.reply.get(), value);
    g_object_unref(value);
    replies.waiting.erase(found);
    return true;
}

void forget_page_call(WebKitWebView* view, uint64_t reply) { replies_of(view).waiting.erase(reply); }

}  // namespace fw::gtk
