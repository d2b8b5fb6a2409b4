// The framework's own page commands, acting on the calling window or the application.
#include "framework_commands.h"

#include <functional>
#include <map>
#include <optional>

#include "fw/app_core.h"
#include "fw/config.h"

namespace fw {

namespace {

using Command = std::function<void(CommandCall&)>;

/// The argument `key` as the kind `T`, or a refusal of the call.
template <class T>
std::optional<T> argument(CommandCall& call, const std::string& key, const char* kind) {
    auto found = call.args.find(key);
    bool fits = found != call.args.end() &&
                (std::is_same_v<T, bool> ? found->is_boolean() : found->is_string());
    if (fits) return found->get<T>();
    call.responder.reject("invalid args `" + key + "` for command `" + call.name + "`: expected " + kind);
    return std::nullopt;
}

void with_flag(CommandCall& call, void (Window::*setter)(bool) const) {
    if (auto value = argument<bool>(call, "value", "a boolean")) {
        (call.window.*setter)(*value);
        call.responder.resolve(nullptr);
    }
}

void open_url(CommandCall& call) {
    auto url = argument<std::string>(call, "url", "a string");
    if (!url) return;
    // Tested here so that a refused URL is answered with a rejection; AppHandle::open_url raises a
    // Failure instead.
    if (!url_allowed(call.app.config(), *url)) {
        call.responder.reject("the URL may not be opened: " + *url);
        return;
    }
    call.app.open_url(*url);
    call.responder.resolve(nullptr);
}

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table{
        {"window|set_always_on_top", [](CommandCall& c) { with_flag(c, &Window::set_always_on_top); }},
        {"window|set_fullscreen", [](CommandCall& c) { with_flag(c, &Window::set_fullscreen); }},
        {"window|set_keyboard_grab", [](CommandCall& c) { with_flag(c, &Window::set_keyboard_grab); }},
        {"window|minimize",
         [](CommandCall& c) {
             c.window.minimize();
             c.responder.resolve(nullptr);
         }},
        {"window|is_fullscreen", [](CommandCall& c) { c.responder.resolve(c.window.is_fullscreen()); }},
        {"window|is_always_on_top",
         [](CommandCall& c) { c.responder.resolve(c.window.is_always_on_top()); }},
        {"window|close",
         [](CommandCall& c) {
             c.window.close();
             c.responder.resolve(nullptr);
         }},
        {"window|start_dragging",
         [](CommandCall& c) {
             c.app.core()->request(
                 c.window.id(), [id = c.window.id()](Backend& backend) { backend.start_dragging(id); });
             c.responder.resolve(nullptr);
         }},
        {"page|ready",
         [](CommandCall& c) {
             c.app.core()->page_ready(c.window.id());
             c.responder.resolve(nullptr);
         }},
        {"opener|open_url", open_url},
        {"process|restart", [](CommandCall& c) { c.app.restart(); }},
        {"app|version", [](CommandCall& c) { c.responder.resolve(c.app.config().version); }},
    };
    return table;
}

}  // namespace

bool handle_framework_command(const std::string& plugin, const std::string& command, CommandCall& call) {
    auto found = commands().find(plugin + "|" + command);
    if (found == commands().end()) return false;
    found->second(call);
    return true;
}

}  // namespace fw
