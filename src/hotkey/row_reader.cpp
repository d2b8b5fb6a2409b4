// The hotkey row in its JSON forms.
#include "hotkey/row_reader.h"

#include <array>

namespace tavrel_desktop::hotkey {
namespace {

using records::Reason;

/// A chord: null is none, a string is the chord (the empty text included).
Reason read_value(const fw::Json& v, Hotkey& row) {
    if (v.is_null()) {
        row.value.reset();
        return std::nullopt;
    }
    std::string chord;
    if (Reason reason = records::store(records::read_string(v), chord)) return reason;
    row.value = std::move(chord);
    return std::nullopt;
}

const std::array<records::Field<Hotkey>, 3> hotkey_fields{{
    {"name",
     [](const fw::Json& v, Hotkey& r) { return records::store(records::read_string(v), r.name); }},
    {"value", read_value, true},
    {"conflict",
     [](const fw::Json& v, Hotkey& r) { return records::store(records::read_bool(v), r.conflict); }},
}};

}  // namespace

records::Reading<Hotkey> read_hotkey(const fw::Json& value) {
    return records::read_struct(value, "Hotkey", hotkey_fields);
}

fw::Json hotkey_to_json(const Hotkey& row) {
    fw::Json json = fw::Json::object();
    json["name"] = row.name;
    json["value"] = row.value ? fw::Json(*row.value) : fw::Json(nullptr);
    json["conflict"] = row.conflict;
    return json;
}

}  // namespace tavrel_desktop::hotkey
