// Message texts, plain values and the struct-like record visit.
#include "records/json_reading.h"

#include <vector>

namespace tavrel_desktop::records {
namespace {

std::string in_graves(std::string_view text) { return "`" + std::string(text) + "`"; }

// Walks the object's own entries, so the refusal that comes back is the first one met in that
// order. Fields accepted before a refusal have already been handed to `read_field`, which may have
// stored them.
Reason read_object(const fw::Json& object, const StructShape& shape,
                   const std::function<Reason(std::size_t, const fw::Json&)>& read_field) {
    const auto& names = shape.field_names;
    std::vector<bool> seen(names.size(), false);
    for (const auto& entry : object.items()) {
        // A linear search by name; ending at `names.size()` means that no field has this key.
        std::size_t i = 0;
        while (i < names.size() && names[i] != entry.key()) ++i;
        if (i == names.size()) continue;  // another key: its value is never looked at
        if (seen[i]) return duplicate_field(names[i]);
        seen[i] = true;
        if (Reason reason = read_field(i, entry.value())) return reason;
    }
    // Runs only once the entries have been read without refusal, so a bad value is reported ahead
    // of an absent field. With fields x and y, {"y":"a"} is refused for the string and not for the
    // missing x. Among absent fields the first in declared order is named.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!seen[i] && !shape.may_be_absent[i]) return missing_field(names[i]);
    }
    return std::nullopt;
}

Reason read_array(const fw::Json& array, const StructShape& shape,
                  const std::function<Reason(std::size_t, const fw::Json&)>& read_field) {
    const std::size_t wanted = shape.field_names.size();
    for (std::size_t i = 0; i < wanted; ++i) {
        if (i >= array.size()) {
            return invalid_length(array.size(), std::string(shape.expectation) + " with " +
                                                    std::to_string(wanted) +
                                                    (wanted == 1 ? " element" : " elements"));
        }
        if (Reason reason = read_field(i, array[i])) return reason;
    }
    if (array.size() > wanted) return invalid_length(array.size(), "fewer elements in array");
    return std::nullopt;
}

}  // namespace

std::string invalid_type(const fw::Json& found, std::string_view expected) {
    return "invalid type: " + describe_value(found) + ", expected " + std::string(expected);
}

std::string invalid_value(const fw::Json& found, std::string_view expected) {
    return "invalid value: " + describe_value(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
    return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

std::string missing_field(std::string_view field) { return "missing field " + in_graves(field); }

std::string duplicate_field(std::string_view field) { return "duplicate field " + in_graves(field); }

Reading<bool> read_bool(const fw::Json& value) {
    if (!value.is_boolean()) return Reading<bool>::refused(invalid_type(value, "a boolean"));
    return value.get<bool>();
}

Reading<double> read_f64(const fw::Json& value) {
    if (!value.is_number()) return Reading<double>::refused(invalid_type(value, "f64"));
    return value.get<double>();  // integers: the nearest double
}

Reading<std::string> read_string(const fw::Json& value) {
    if (!value.is_string()) return Reading<std::string>::refused(invalid_type(value, "a string"));
    return value.get<std::string>();
}

Reason read_fields(const fw::Json& value, const StructShape& shape,
                   const std::function<Reason(std::size_t, const fw::Json&)>& read_field) {
    // Null and plain values match neither form and fall through to the refusal, such as "invalid
    // type: null, expected struct MouseSkinOffset".
    if (value.is_object()) return read_object(value, shape, read_field);
    if (value.is_array()) return read_array(value, shape, read_field);
    return invalid_type(value, shape.expectation);
}

}  // namespace tavrel_desktop::records
