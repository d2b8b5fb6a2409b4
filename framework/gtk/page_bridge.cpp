#include "page_bridge.h"

#include <nlohmann/json.hpp>

#include "page_guard.h"

namespace fw::gtk {
namespace {

constexpr const char* handler_name = "tavrel_ipc";
constexpr const char* handler_key = "tavrel-page-message-handler";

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
void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* view = WEBKIT_WEB_VIEW(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!shows_own_page(view) || !jsc_value_is_string(value)) return;
    char* text = jsc_value_to_string(value);
    (*static_cast<PageMessageHandler*>(g_object_get_data(G_OBJECT(view), handler_key)))(text);
    g_free(text);
}

}  // namespace

std::string bridge_script(const std::string& label, bool kept) {
    // The label is written as JSON text, so no label can change what the script does.
    return "(function () {\n"
           "  const channel = window.webkit.messageHandlers." +
           std::string(handler_name) +
           ";\n"
           "  window.__TAVREL_IPC__ = {\n"
           "    label: " +
           nlohmann::json(label).dump() +
           ",\n"
           "    kept: " +
           std::string(kept ? "true" : "false") +
           ",\n"
           "    post(message) { channel.postMessage(String(message)); },\n"
           "    receive() {},\n"
           "    event() {},\n"
           "  };\n"
           "})();\n";
}

WebKitUserContentManager* make_page_content(const std::string& label,
                                            const std::optional<std::string>& init_script, bool kept) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    add_script(content, bridge_script(label, kept));
    if (init_script) add_script(content, *init_script);
    webkit_user_content_manager_register_script_message_handler(content, handler_name);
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
    const std::string signal = std::string("script-message-received::") + handler_name;
    // Tied to the view: no message reaches a handler once the view is gone.
    g_signal_connect_object(webkit_web_view_get_user_content_manager(view), signal.c_str(),
                            G_CALLBACK(on_script_message), view, GConnectFlags{});
}

}  // namespace fw::gtk
