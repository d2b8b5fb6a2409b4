#pragma once
// Reading one keyed argument of a command call, by kind, and the refusal texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/command.h"
#include "hotkey/hotkey_row.h"
#include "records/json_reading.h"
#include "records/records.h"

namespace tavrel_desktop::command {

/// "command {} not found"
std::string command_not_found(std::string_view name);
/// "invalid args `{key}` for command `{command}`: {reason}"
std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason);
/// "command {} missing required key {}"
std::string missing_required_key(std::string_view command, std::string_view key);

/// The kinds of keyed argument: each reads a present value into its Value.
namespace kind {

template <class T> using Reading = records::Reading<T>;

struct Flag {
    using Value = bool;
    static Reading<Value> read(const fw::Json& v);
};
struct Number {
    using Value = double;
    static Reading<Value> read(const fw::Json& v);
};
struct U32 {
    using Value = uint32_t;
    static Reading<Value> read(const fw::Json& v);
};
struct Text {
    using Value = std::string;
    static Reading<Value> read(const fw::Json& v);
};
/// A view of the string where it lies in the arguments: valid while they are.
struct TextInPlace {
    using Value = std::string_view;
    static Reading<Value> read(const fw::Json& v);
};
struct Payload {
    using Value = records::ContextMenuPayload;
    static Reading<Value> read(const fw::Json& v);
};
struct Offset {
    using Value = records::MouseSkinOffset;
    static Reading<Value> read(const fw::Json& v);
};
struct Hotkeys {
    using Value = std::vector<hotkey::Hotkey>;
    static Reading<Value> read(const fw::Json& v);
};

/// Absent or null: none; any other value is read as the plain kind.
template <class Plain> struct Optional {
    using Value = std::optional<typename Plain::Value>;
    static Reading<Value> read(const fw::Json& v) {
        if (v.is_null()) return Value{};
        auto plain = Plain::read(v);
        if (!plain.ok()) return Reading<Value>::refused(plain.reason());
        return Value{std::move(plain).take()};
    }
};

template <class K> inline constexpr bool is_optional = false;
template <class P> inline constexpr bool is_optional<Optional<P>> = true;

}  // namespace kind

/// Reads `args[key]` as `Kind` for `command`; a refusal is the whole "invalid args" text.
template <class Kind>
records::Reading<typename Kind::Value> read_argument(std::string_view command, const fw::Json& args,
                                                     std::string_view key) {
    using Result = records::Reading<typename Kind::Value>;
    const auto found = args.is_object() ? args.find(key) : args.end();
    if (found == args.end()) {
        if constexpr (kind::is_optional<Kind>) return typename Kind::Value{};
        return Result::refused(invalid_args(key, command, missing_required_key(command, key)));
    }
    auto reading = Kind::read(*found);
    if (!reading.ok()) return Result::refused(invalid_args(key, command, reading.reason()));
    return reading;
}

}  // namespace tavrel_desktop::command
