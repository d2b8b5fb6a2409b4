/*
 * Gives a page its channel to the program. A script injected at document start defines an object
 * whose post method sends strings to a WebKit message handler, and the signal behind that handler
 * passes them to the callback given to make_page_content.
 */
#include "page_bridge.h"

#include <nlohmann/json.hpp>

namespace fw::gtk {
namespace {

constexpr const char* handler_name = "tavrel_ipc";

// Runs in the top frame only, so embedded frames don't get the script. The manager holds its own
// reference, hence the unref.
void add_script(WebKitUserContentManager* content, const std::string& source) {
    WebKitUserScript* script = webkit_user_script_new(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // Other JavaScript values are ignored; the bridge's post converts its argument with String
    // first.
    if (!jsc_value_is_string(value)) return;
    char* text = jsc_value_to_string(value);
    (*static_cast<PageMessageHandler*>(data))(text);
    g_free(text);
}

void free_handler(gpointer data, GClosure*) { delete static_cast<PageMessageHandler*>(data); }

}  // namespace

std::string bridge_script(const std::string& label) {
    // The label is written as JSON text, so no label can change what the script does.
    return "(function () {\n"
           "  const channel = window.webkit.messageHandlers." + std::string(handler_name) + ";\n"
           "  window.__TAVREL_IPC__ = {\n"
           "    label: " + nlohmann::json(label).dump() + ",\n"
           "    post(message) { channel.postMessage(String(message)); },\n"
           "    receive() {},\n"
           "    event() {},\n"
           "  };\n"
           "})();\n";
}

// The caller owns the returned reference. The callback is freed along with the signal connection.
WebKitUserContentManager* make_page_content(const std::string& label,
                                            const std::optional<std::string>& init_script,
                                            PageMessageHandler on_message) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Added before the page's own script, which can then use the bridge.
    add_script(content, bridge_script(label));
    if (init_script) add_script(content, *init_script);
    const std::string signal = std::string("script-message-received::") + handler_name;
    g_signal_connect_data(content, signal.c_str(), G_CALLBACK(on_script_message),
                          new PageMessageHandler(std::move(on_message)), free_handler,
                          GConnectFlags{});
    // Registered after connecting the signal, so no message arrives unheard.
    webkit_user_content_manager_register_script_message_handler(content, handler_name);
    return content;
}

}  // namespace fw::gtk
