// How a value found in JSON is shown inside a reading error's message.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "records/json_reading.h"

namespace tavrel_desktop::records {
namespace {

// The length is at least 1, so a caller that advances by it gets past bad input too. It also
// separates two cases that share a code point: a bad byte is U+FFFD with length 1, while a real
// U+FFFD in the text takes 3 bytes.
struct Decoded {
    uint32_t code_point;
    std::size_t length;  ///< bytes taken; a byte that starts no valid sequence takes 1
};

constexpr uint32_t replacement_character = 0xFFFD;

// Precondition: `at` is below the text's size, as the first byte is read unchecked.
Decoded decode_utf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A lone continuation byte (0x80 to 0xBF) gets length 0 above. A sequence cut off by the end
    // of the text is refused here too, which keeps the loop's reads inside the text.
    if (length == 0 || at + length > text.size()) return {replacement_character, 1};
    // The shift leaves just the lead byte's payload bits. For C3 A9 the length is 2, the mask 0x1F
    // and the start value 3; the loop then gives 3 × 64 + 0x29 = 0xE9.
    uint32_t code_point = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        // Just the lead byte is given up, so decoding resumes at the byte that broke the sequence,
        // which may start a character of its own.
        if ((next & 0xC0) != 0x80) return {replacement_character, 1};
        code_point = (code_point << 6) | (next & 0x3Fu);
    }
    return {code_point, length};
}

std::string hex_escape(uint32_t code_point) {
    char digits[8];
    auto end = std::to_chars(digits, digits + sizeof digits, code_point, 16).ptr;
    return "\\u{" + std::string(digits, end) + "}";
}

/// The escape of one character, or none when it stands as it is.
std::optional<std::string> escape_of(uint32_t code_point) {
    switch (code_point) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '\0': return "\\0";
        case replacement_character: return std::nullopt;
        default: break;
    }
    // The second range takes in DEL and the C1 controls, 0x7F to 0x9F.
    const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
    if (control) return hex_escape(code_point);
    return std::nullopt;
}

}  // namespace

std::string quoted_text(std::string_view text) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const Decoded character = decode_utf8(text, at);
        if (auto escaped = escape_of(character.code_point)) {
            out += *escaped;
        } else if (character.code_point == replacement_character && character.length == 1) {
            out += "\xEF\xBF\xBD";  // a byte that is no UTF-8
        } else {
            // Valid characters are copied as their original bytes, so nothing has to be encoded
            // again.
            out.append(text.substr(at, character.length));
        }
        at += character.length;
    }
    return out + "\"";
}

// Writes a number without an exponent and with at least one digit after the point: 1e21 becomes a
// 1, 21 zeros and ".0", and zero becomes "0.0".
std::string float_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Shortest round-trip digits d.ddd and their decimal exponent, then placed positionally.
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e_at = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e_at);
    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.remove_prefix(1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    // to_chars writes a sign in the exponent even when it is positive, and from_chars accepts a
    // minus but no plus, so the plus is removed first.
    std::string_view exponent_text = scientific.substr(e_at + 1);
    if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
    long exponent = 0;
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
    const long before_point = exponent + 1;  // digits before the decimal point
    const auto count = static_cast<long>(digits.size());
    std::string out = negative ? "-" : "";
    // 0.00025 arrives as 2.5e-04: the digits are "25" and before_point is -3, so three zeros go
    // between the point and the digits.
    if (before_point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-before_point), '0') + digits;
    } else if (before_point >= count) {
        // All digits lie before the point: 1500 has the digits "15" and before_point 4, so two
        // zeros are added, then ".0".
        out += digits + std::string(static_cast<std::size_t>(before_point - count), '0') + ".0";
    } else {
        // The point falls inside the digits: 12.5 has the digits "125" and before_point 2.
        const auto split = static_cast<std::size_t>(before_point);
        out += digits.substr(0, split) + "." + digits.substr(split);
    }
    return out;
}

// Scalars are shown with their value, while arrays, objects and binary data are named by kind
// alone, which keeps the message short however large they are.
std::string describe_value(const fw::Json& value) {
    using Type = fw::Json::value_t;
    switch (value.type()) {
        case Type::boolean:
            return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
        case Type::number_unsigned: return "integer `" + std::to_string(value.get<uint64_t>()) + "`";
        case Type::number_integer: return "integer `" + std::to_string(value.get<int64_t>()) + "`";
        case Type::number_float: return "floating point `" + float_text(value.get<double>()) + "`";
        case Type::string: return "string " + quoted_text(value.get_ref<const std::string&>());
        case Type::array: return "sequence";
        case Type::object: return "map";
        case Type::binary: return "byte array";
        case Type::null:
        case Type::discarded: break;
    }
    return "null";
}

}  // namespace tavrel_desktop::records
