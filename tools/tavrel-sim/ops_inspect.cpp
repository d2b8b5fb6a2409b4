// Ops that read back what the program did.
#include <cstdio>

#include "driver.h"

namespace tavrel_sim {

namespace {

std::string hex_colour(fw::sim::Rgb c) {
    // Seven characters and the terminator: 255, 128, 0 gives #ff8000. The size holds for channels
    // up to 255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string route_of(const std::string& url) {
    constexpr std::string_view origin = "tavrel://localhost";
    return url.starts_with(origin) ? url.substr(origin.size()) : url;
}

Json window_json(const fw::sim::SimWindow& w, double scale) {
    return {{"label", w.label},
            {"route", route_of(w.url)},
            {"visible", w.visible},
            {"x", w.position.x},
            {"y", w.position.y},
            {"width", w.size.width},
            {"height", w.size.height},
            {"scale", scale},
            {"always_on_top", w.always_on_top},
            {"click_through", w.click_through},
            {"content_protected", w.content_protected},
            {"closable", w.closable},
            {"focused", w.focused},
            {"minimized", w.minimized},
            {"zoom", w.zoom},
            {"title", w.title},
            {"hwnd", w.hwnd}};
}

}  // namespace

void Driver::add_inspection_ops() {
    ops_["windows"] = [this](const Json&) {
        // Goes through harness() and not running(), so the op is not refused before the start or
        // after an exit. Of the ops here, tray_icon alone asks for a running program.
        auto& desktop = harness().desktop();
        Json list = Json::array();
        for (const auto& w : desktop.windows())
            list.push_back(window_json(w, desktop.scale_of(w.rect())));
        return Json{{"windows", list}};
    };
    ops_["scripts"] = [this](const Json& op) {
        return Json{{"scripts", harness().scripts(text_of(op, "window"))}};
    };
    ops_["log"] = [this](const Json&) { return Json{{"log", harness().log()}}; };
    ops_["file"] = [this](const Json& op) {
        auto text = harness().file(text_of(op, "name"));
        // null means that no text came back for the name, which differs from a file with empty
        // text, answered as "".
        return Json{{"file", text ? Json(*text) : Json(nullptr)}};
    };
    ops_["calls"] = [this](const Json& op) {
        // Copied before the clear, so the answer still holds the calls that are being dropped.
        Json calls = harness().desktop().calls();
        if (flag_of(op, "clear", false)) harness().desktop().clear_calls();
        return Json{{"calls", calls}};
    };
    ops_["notifications"] = [this](const Json&) {
        Json list = Json::array();
        for (const auto& n : harness().desktop().shell().notifications())
            list.push_back({{"identifier", n.identifier}, {"body", n.body}});
        return Json{{"notifications", list}};
    };
    ops_["urls"] = [this](const Json&) {
        return Json{{"urls", harness().desktop().shell().opened_urls()}};
    };
    ops_["dialogs"] = [this](const Json&) {
        Json list = Json::array();
        for (const auto& d : harness().desktop().shell().save_dialog_calls())
            list.push_back({{"title", d.title},
                            {"default_name", d.default_name},
                            {"filter_name", d.filter_name},
                            {"extensions", d.extensions}});
        return Json{{"dialogs", list}};
    };
    ops_["system_cursors"] = [this](const Json&) {
        Json images = Json::object();
        for (uint32_t id : {fw::OCR_NORMAL, fw::OCR_HAND}) {
            auto file = harness().desktop().system_cursor(id);
            // JSON object keys are text, hence to_string. Both cursors are present in the answer,
            // with null for one that has no file.
            images[std::to_string(id)] = file ? Json(*file) : Json(nullptr);
        }
        return Json{{"system_cursors", images}};
    };
    ops_["shortcuts"] = [this](const Json&) {
        Json list = Json::array();
        for (const auto& chord : harness().desktop().shell().grabbed())
            list.push_back({{"modifiers", chord.modifiers}, {"key", chord.key}});
        return Json{{"grabbed", list}};
    };
    ops_["autostart"] = [this](const Json&) {
        return Json{{"enabled", harness().desktop().shell().autostart().is_enabled()}};
    };
    ops_["tray_icon"] = [this](const Json&) {
        // running() makes this an error before the start or after an exit; null is kept for a
        // running program without a tray icon.
        auto icon = running().backend().tray();
        if (!icon) return Json{{"tray", nullptr}};
        Json menu = Json::array();
        // Entries keep their order. One that is not a MenuItem is reported as a separator; the id
        // is what the tray op sends with its "menu" event.
        for (const auto& entry : icon->menu.entries)
            if (auto* item = std::get_if<fw::MenuItem>(&entry))
                menu.push_back({{"id", item->id}, {"title", item->title}});
            else
                menu.push_back({{"separator", true}});
        return Json{{"tray", {{"tooltip", icon->tooltip}, {"menu", menu}}}};
    };
    ops_["time"] = [this](const Json&) {
        return Json{{"now", harness().desktop().scheduler().now().count()}};
    };
    // Needs neither the harness nor a window, just the label. The colour is written in the same
    // form as capture's colours, so the two can be compared as text.
    ops_["colour"] = [](const Json& op) {
        return Json{{"colour", hex_colour(fw::sim::SimDesktop::colour_of(text_of(op, "label")))}};
    };
    ops_["capture"] = [this](const Json& op) {
        auto monitors = harness().desktop().monitors();
        auto index = op.contains("monitor") ? integer_of(op, "monitor") : 0;
        // index is still signed here, so -1 is refused before the cast to size_t could turn it
        // into a huge one. With two monitors, 0 and 1 pass.
        if (index < 0 || index >= static_cast<int64_t>(monitors.size())) throw BadOp("no such monitor");
        auto image = harness().desktop().capture_monitor(monitors[static_cast<std::size_t>(index)]);
        Json colours = Json::array();
        for (const auto& point : op.value("points", Json::array())) {
            // The shape is checked before the elements are touched. The parser marks non-negative
            // integers as unsigned, so -1 and 1.5 fail; in a 100 by 50 picture [99, 49] passes and
            // [100, 0] does not. One bad point fails the whole op.
            if (!point.is_array() || point.size() != 2 || !point[0].is_number_unsigned() ||
                !point[1].is_number_unsigned() || point[0].get<uint32_t>() >= image.width ||
                point[1].get<uint32_t>() >= image.height)
                throw BadOp("each point is [x, y] inside the monitor's picture");
            colours.push_back(hex_colour(
                fw::sim::SimDesktop::pixel(image, point[0].get<uint32_t>(), point[1].get<uint32_t>())));
        }
        return Json{{"width", image.width}, {"height", image.height}, {"colours", colours}};
    };
}

}  // namespace tavrel_sim
