#pragma once
// One row of the hotkey table.
#include <optional>
#include <string>

namespace tavrel_desktop::hotkey {

struct Hotkey {
    std::string name;                  ///< the action name, also the row's key
    std::optional<std::string> value;  ///< the chord; none when the action has none
    bool conflict = false;             ///< the last attempt to register it failed
    bool operator==(const Hotkey&) const = default;
};

}  // namespace tavrel_desktop::hotkey
