#pragma once
// Reading values out of JSON the way every reader of the host does: one result type, one
// rendering of the value found, one set of message texts, and one reader of struct-like
// records in their object and array forms.
//
// Message texts:
//   invalid type: boolean `true`, expected f64
//   invalid value: integer `-1`, expected u32
//   invalid length 4, expected fewer elements in array
//   missing field `x`
//   duplicate field `x`
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "fw/command.h"

namespace tavrel_desktop::records {

/// A value read out of JSON, or the message that says why it was refused.
template <class T> class Reading {
public:
    Reading(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    static Reading refused(std::string reason) {
        return Reading(std::in_place_index<1>, std::move(reason));
    }

    bool ok() const noexcept { return outcome_.index() == 0; }
    T& value() { return std::get<0>(outcome_); }
    const T& value() const { return std::get<0>(outcome_); }
    T take() && { return std::move(std::get<0>(outcome_)); }
    /// Only when refused.
    const std::string& reason() const { return std::get<1>(outcome_); }

private:
    template <std::size_t I, class V>
    Reading(std::in_place_index_t<I> index, V&& v) : outcome_(index, std::forward<V>(v)) {}
    std::variant<T, std::string> outcome_;
};

/// Why a value was refused; none when it was read.
using Reason = std::optional<std::string>;

// The value found, as the messages show it: "null", "boolean `true`", "integer `-5`",
// "floating point `197.5`", "string \"a\"", "sequence", "map".
std::string describe_value(const fw::Json& value);
/// The shortest decimal text that reads back as `value`, never with an exponent and
/// always with a fractional part: 1.0, -0.0, 197.5, 0.0001, 18446744073709552000.0.
std::string float_text(double value);
/// The text between double quotes, with quotes, backslashes and control characters escaped.
std::string quoted_text(std::string_view text);

// Messages.
std::string invalid_type(const fw::Json& found, std::string_view expected);
std::string invalid_value(const fw::Json& found, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
std::string missing_field(std::string_view field);
std::string duplicate_field(std::string_view field);

// Plain values, each with its expectation word.
Reading<bool> read_bool(const fw::Json& value);           ///< "a boolean"
Reading<double> read_f64(const fw::Json& value);          ///< "f64": any number
Reading<std::string> read_string(const fw::Json& value);  ///< "a string"

/// Stores what was read into `target`; the reason when refused.
template <class T> Reason store(Reading<T>&& reading, T& target) {
    if (!reading.ok()) return reading.reason();
    target = std::move(reading).take();
    return std::nullopt;
}

/// One field of a struct-like record R, in declared order.
template <class R> struct Field {
    std::string_view name;
    Reason (*read)(const fw::Json& value, R& into);
    bool may_be_absent = false;  ///< an object without it reads as the field's default
};

/// How a record is named in messages: "struct MouseSkinOffset".
struct StructShape {
    std::string_view expectation;  ///< "struct MouseSkinOffset"
    std::span<const std::string_view> field_names;
    std::span<const bool> may_be_absent;
};

/// Visits a record's fields in an object (by name, others skipped, repeats refused, then
/// the first missing one reported) or an array (by position, its length checked); any other
/// value is refused with the record's expectation. `read_field(i, value)` reads field i.
Reason read_fields(const fw::Json& value, const StructShape& shape,
                   const std::function<Reason(std::size_t, const fw::Json&)>& read_field);

/// Reads a record R from its object or array form; `name` is the record's type name.
template <class R, std::size_t N>
Reading<R> read_struct(const fw::Json& value, std::string_view name,
                       const std::array<Field<R>, N>& fields) {
    std::array<std::string_view, N> names{};
    std::array<bool, N> absent_ok{};
    for (std::size_t i = 0; i < N; ++i) {
        names[i] = fields[i].name;
        absent_ok[i] = fields[i].may_be_absent;
    }
    const std::string expectation = "struct " + std::string(name);
    R record{};
    Reason reason = read_fields(
        value, {expectation, names, absent_ok},
        [&](std::size_t i, const fw::Json& v) { return fields[i].read(v, record); });
    if (reason) return Reading<R>::refused(std::move(*reason));
    return record;
}

}  // namespace tavrel_desktop::records
