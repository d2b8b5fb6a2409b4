#pragma once
// Writing text into a JavaScript string literal that no text can break out of.
#include <string>
#include <string_view>

namespace tavrel_desktop::util {

/// The text escaped for the inside of a JavaScript string literal in either quote style:
/// backslash, both quotes, control characters and the line terminators U+2028/U+2029 are
/// escaped; everything else (UTF-8 included) is kept as it is.
std::string js_string_body(std::string_view text);

}  // namespace tavrel_desktop::util
