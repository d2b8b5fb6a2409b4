// Ops that set up the world and start the program: home, monitors, start, second_launch,
// and the ones that drive it: invoke, chord, tray, advance, mouse, close.
#include "driver.h"

namespace tavrel_sim {

namespace {

const Json done = {{"done", true}};

fw::Monitor monitor_of(const Json& m) {
    if (!m.is_object()) throw BadOp("each monitor is an object");
    fw::Monitor monitor;
    if (m.contains("name")) monitor.name = text_of(m, "name");
    monitor.position = {static_cast<int32_t>(integer_of(m, "x")),
                        static_cast<int32_t>(integer_of(m, "y"))};
    // Checked while still signed and 64 bits wide: a width of -1 would turn into 4294967295 in the
    // cast. x and y may be negative, for a monitor left of or above the origin.
    auto width = integer_of(m, "width"), height = integer_of(m, "height");
    if (width <= 0 || height <= 0) throw BadOp("a monitor's size must be positive");
    monitor.size = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    monitor.scale_factor = m.contains("scale") ? number_of(m, "scale") : 1.0;
    return monitor;
}

fw::MouseButton button_of(const std::string& name) {
    if (name == "left") return fw::MouseButton::Left;
    if (name == "middle") return fw::MouseButton::Middle;
    if (name == "right") return fw::MouseButton::Right;
    throw BadOp("\"button\" is left, middle or right");
}

}  // namespace

void Driver::add_world_ops() {
    ops_["home"] = [this](const Json& op) {
        if (harness().built()) throw BadOp("\"home\" comes before \"start\"");
        harness().set_home(text_of(op, "path"));
        return done;
    };
    ops_["monitors"] = [this](const Json& op) {
        // Tested before at(), which would answer an absent member with the JSON library's error
        // text instead of this one.
        if (!op.contains("monitors") || !op.at("monitors").is_array() || op.at("monitors").empty())
            throw BadOp("\"monitors\" must be a non-empty list");
        // Indexed, not iterated: GCC 12 -O2 sees a null dereference in the const iterator.
        const Json& list = op.at("monitors");
        std::vector<fw::Monitor> monitors;
        // The list is complete before the harness gets it, so one bad monitor leaves the earlier
        // set in place.
        for (std::size_t i = 0; i < list.size(); ++i) monitors.push_back(monitor_of(list.at(i)));
        harness().monitors(std::move(monitors));
        return done;
    };
    ops_["start"] = [this](const Json&) {
        if (harness().built()) throw BadOp("the program is running already");
        harness().start_program();
        return done;
    };
    // This exit code belongs to the second launch. It is a plain answer and not a ProcessExit, so
    // by itself it does not set exited_, and the first program can go on taking ops.
    ops_["second_launch"] = [this](const Json&) { return Json{{"exit", running().second_launch()}}; };
}

void Driver::add_program_ops() {
    ops_["invoke"] = [this](const Json& op) {
        // No "args" means an empty object; a present null or list is refused.
        Json args = op.contains("args") ? op["args"] : Json::object();
        if (!args.is_object()) throw BadOp("\"args\" must be an object");
        auto& h = running();
        std::string label = text_of(op, "window");
        if (!h.window(label)) throw BadOp("no window " + label);
        return h.invoke(label, text_of(op, "cmd"), args).to_json();
    };
    ops_["chord"] = [this](const Json& op) {
        return Json{{"pressed", running().press(text_of(op, "chord"))}};
    };
    ops_["tray"] = [this](const Json& op) {
        std::string kind = text_of(op, "event");
        // Checked before running(), so a misspelt event is reported as such even when the program
        // has not started. The menu event alone needs an "id"; the others pass empty text.
        if (kind != "left" && kind != "right" && kind != "double" && kind != "menu")
            throw BadOp("\"event\" is left, right, double or menu");
        running().tray(kind, kind == "menu" ? text_of(op, "id") : std::string());
        return done;
    };
    ops_["advance"] = [this](const Json& op) {
        auto ms = integer_of(op, "ms");
        if (ms < 0) throw BadOp("\"ms\" must not be negative");
        // harness() and not running(): the simulated clock can move without a program. Zero is
        // allowed, and the answer gives the time after the step.
        harness().advance(ms);
        return Json{{"now", harness().desktop().scheduler().now().count()}};
    };
    ops_["mouse"] = [this](const Json& op) {
        std::string kind = text_of(op, "kind");
        // For "other", the event is passed on as constructed and a "button" member is ignored.
        fw::MouseEvent event;
        if (kind == "press" || kind == "release") {
            event.kind = kind == "press" ? fw::MouseEvent::Kind::Press : fw::MouseEvent::Kind::Release;
            event.button = button_of(text_of(op, "button"));
        } else if (kind != "other") {
            throw BadOp("\"kind\" is press, release or other");
        }
        running().mouse(event);
        return done;
    };
    ops_["close"] = [this](const Json& op) {
        auto& h = running();
        std::string label = text_of(op, "window");
        // The label is looked up first, so a wrong one becomes an error naming it, not a close on
        // an absent window.
        if (!h.window(label)) throw BadOp("no window " + label);
        h.user_close(label);
        return done;
    };
}

}  // namespace tavrel_sim
