// The context menu's records.
#include "records/context_menu.h"

namespace tavrel_desktop::records {
namespace {

const std::array<Field<ContextMenuItem>, 2> item_fields{{
    {"id", [](const fw::Json& v, ContextMenuItem& r) { return store(read_string(v), r.id); }},
    {"label", [](const fw::Json& v, ContextMenuItem& r) { return store(read_string(v), r.label); }},
}};

Reason read_items(const fw::Json& value, std::vector<ContextMenuItem>& items) {
    if (!value.is_array()) return invalid_type(value, "a sequence");
    return store(deserialize_context_menu_items(value), items);
}

const std::array<Field<ContextMenuPayload>, 3> payload_fields{{
    {"x", [](const fw::Json& v, ContextMenuPayload& r) { return store(read_f64(v), r.x); }},
    {"y", [](const fw::Json& v, ContextMenuPayload& r) { return store(read_f64(v), r.y); }},
    {"items", [](const fw::Json& v, ContextMenuPayload& r) { return read_items(v, r.items); }},
}};

/// The dump nlohmann writes is the form the page reads: \b \t \n \f \r, other controls as
/// lower-case \u00XX, UTF-8 kept, the solidus plain. Bytes that are no UTF-8 (never met in
/// text read from JSON) become U+FFFD rather than a failure.
std::string compact(const fw::Json& value) {
    return value.dump(-1, ' ', false, fw::Json::error_handler_t::replace);
}

}  // namespace

Reading<ContextMenuItem> deserialize_context_menu_item(const fw::Json& value) {
    return read_struct(value, "ContextMenuItem", item_fields);
}

Reading<std::vector<ContextMenuItem>> deserialize_context_menu_items(const fw::Json& array) {
    std::vector<ContextMenuItem> items;
    items.reserve(array.size());
    for (const fw::Json& element : array) {
        auto item = deserialize_context_menu_item(element);
        if (!item.ok()) return Reading<std::vector<ContextMenuItem>>::refused(item.reason());
        items.push_back(std::move(item).take());
    }
    return items;
}

Reading<ContextMenuPayload> deserialize_context_menu_payload(const fw::Json& value) {
    return read_struct(value, "ContextMenuPayload", payload_fields);
}

void serialize_context_menu_item(const ContextMenuItem& item, std::string& out) {
    out += compact(fw::Json{{"id", item.id}, {"label", item.label}});
}

std::string serialize_context_menu_items(const std::vector<ContextMenuItem>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        serialize_context_menu_item(items[i], out);
    }
    return out + "]";
}

}  // namespace tavrel_desktop::records
