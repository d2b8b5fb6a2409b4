#include "mouse/mouse_state.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace tavrel_desktop::mouse {
namespace {

// A float as a debug rendering writes it: shortest round-trip digits, always with a
// fractional part or an exponent ("2000.0", "0.15", "1e21"), "inf" and "NaN" by name.
std::string float_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string text(digits, end);
    const auto exponent = text.find('e');
    if (exponent == std::string::npos) {
        return text.find('.') == std::string::npos ? text + ".0" : text;
    }
    // "1e+21" → "1e21", "1e-07" → "1e-7"
    std::size_t digits_at = exponent + 1;
    if (text[digits_at] == '+') text.erase(digits_at, 1);
    if (text[digits_at] == '-') ++digits_at;
    while (text.size() > digits_at + 1 && text[digits_at] == '0') text.erase(digits_at, 1);
    return text;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string bool_text(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string debug_text(const MouseSkin& skin) {
    return "MouseSkin { show: " + bool_text(skin.show) + ", visible: " + bool_text(skin.visible) +
           ", size: " + float_text(skin.size) + ", offset_x: " + float_text(skin.offset_x) +
           ", offset_y: " + float_text(skin.offset_y) + ", position: " + quoted(skin.position) + " }";
}

std::shared_ptr<MouseState> MouseState::make() { return std::make_shared<MouseState>(); }

}  // namespace tavrel_desktop::mouse
