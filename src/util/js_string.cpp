/*
 * Escapes text for the inside of a quoted JavaScript string; the caller adds the quotes. Bytes are
 * judged one at a time, except for the three-byte line separators.
 */
#include "util/js_string.h"

#include <cstdio>

namespace tavrel_desktop::util {
namespace {

void append_unicode_escape(std::string& out, unsigned code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
}

}  // namespace

std::string js_string_body(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass the c < 0x20
        // test.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\'': out += "\\'"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    append_unicode_escape(out, c);
                } else if (c == 0xE2 && i + 2 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
                    // U+2028 and U+2029 end a line inside older script parsers.
                    append_unicode_escape(out,
                                          0x2028u + (static_cast<unsigned char>(text[i + 2]) - 0xA8u));
                    i += 2;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace tavrel_desktop::util
