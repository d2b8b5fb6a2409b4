#pragma once
// Reading JSON text that comes from outside the program (files, pages, the network).
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fw {

/// Objects and arrays nested deeper than this are refused. Copying, comparing and writing
/// a JSON value recurse once per level, so a bound keeps them within any thread's stack.
inline constexpr std::size_t max_json_depth = 128;

/// The value of `text`, or none when it is not JSON or nests deeper than max_json_depth.
std::optional<nlohmann::ordered_json> parse_json(std::string_view text);

}  // namespace fw
