// A page's call `{"id","name","args"}`: read, then routed to a plugin, to the framework's
// own commands, or to the host's command handler.
#include <string_view>

#include "framework_commands.h"
#include "fw/app_core.h"
#include "fw/command.h"
#include "fw/json_text.h"

namespace fw {

namespace {

constexpr std::string_view plugin_prefix = "plugin:";

struct PageCall {
    uint64_t id = 0;
    std::string name;
    Json args;
};

/// None when the text cannot carry an answer (no object, no positive integer id).
std::optional<PageCall> read_call(const std::string& text, std::string& refusal) {
    auto read = parse_json(text);
    if (!read || !read->is_object()) return std::nullopt;
    Json& message = *read;
    auto id = message.find("id");
    // An id of 2^63 or more turns negative as int64_t and is refused too.
    if (id == message.end() || !id->is_number_integer() || id->get<int64_t>() <= 0) return std::nullopt;
    // Missing args leave this empty object in place, whereas an explicit null is refused below as
    // not an object.
    PageCall call{id->get<uint64_t>(), {}, Json::object()};
    auto name = message.find("name");
    auto args = message.find("args");
    if (name == message.end() || !name->is_string())
        refusal = "the call has no command name";
    else if (args != message.end() && !args->is_object())
        refusal = "the arguments of a call must be an object";
    else {
        call.name = name->get<std::string>();
        if (args != message.end()) call.args = std::move(*args);
    }
    return call;
}

// "plugin:window|show" gives the plugin "window" and the command "show"; only the first bar
// separates. A registered plugin is asked first, and when it returns false the framework's own
// commands get their turn. The caller has already checked the prefix that is cut off here.
void route_plugin_call(AppCore& core, CommandCall& call) {
    std::string_view rest = std::string_view(call.name).substr(plugin_prefix.size());
    auto bar = rest.find('|');
    if (bar != std::string_view::npos) {
        std::string plugin(rest.substr(0, bar));
        std::string command(rest.substr(bar + 1));
        Plugin* owner = core.find_plugin(plugin);
        if (owner && owner->handle(command, call)) return;
        if (handle_framework_command(plugin, command, call)) return;
    }
    call.responder.reject("plugin command " + call.name + " not found");
}

}  // namespace

void AppCore::page_message(uint64_t window_id, const std::string& text, uint64_t reply) {
    if (hold_ahead_message(window_id, text, reply)) return;
    auto window = find_window(window_id);
    if (!window) return;
    std::string refusal;
    auto page_call = read_call(text, refusal);
    if (!page_call) {
        // No id means no Responder, so a pending reply has to be dropped here; 0 stands for no
        // reply.
        if (reply != 0) backend_->forget_reply(window_id, reply);
        return;
    }
    // Built before the refusal is looked at, because the rejection travels through its responder.
    CommandCall call{std::move(page_call->name), std::move(page_call->args), *window, handle(),
                     Responder(shared_from_this(), window_id, page_call->id, reply)};
    if (!refusal.empty()) {
        call.responder.reject(refusal);
        return;
    }
    // Names with the plugin prefix never reach the host's handler, even when no plugin takes them.
    run_guarded([&] {
        if (call.name.starts_with(plugin_prefix))
            route_plugin_call(*this, call);
        else if (invoke_handler_)
            invoke_handler_(std::move(call));
        else
            call.responder.reject("command " + call.name + " not found");
    });
}

}  // namespace fw
