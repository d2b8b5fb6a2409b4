// The pointer's records.
#include "records/mouse_records.h"

namespace tavrel_desktop::records {
namespace {

// Row order is the contract of the array form: element 0 goes to x and element 1 to y. Neither row
// sets `may_be_absent`, so an object needs both keys.
const std::array<Field<MouseSkinOffset>, 2> offset_fields{{
    {"x", [](const fw::Json& v, MouseSkinOffset& r) { return store(read_f64(v), r.x); }},
    {"y", [](const fw::Json& v, MouseSkinOffset& r) { return store(read_f64(v), r.y); }},
}};

}  // namespace

Reading<MouseSkinOffset> deserialize_mouse_skin_offset(const fw::Json& value) {
    return read_struct(value, "MouseSkinOffset", offset_fields);
}

fw::Json serialize_mouse_position(const MousePosition& position) {
    // nlohmann turns a list of pairs that start with strings into an object, not an array.
    return fw::Json{{"x", position.x}, {"y", position.y}, {"visible", position.visible}};
}

}  // namespace tavrel_desktop::records
