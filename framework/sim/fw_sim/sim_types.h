#pragma once
// What the simulated desktop holds and records, as plain values that tests read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fw/app.h"
#include "fw/geometry.h"
#include "fw/native.h"
#include "fw/window_builder.h"
#include "fw/window_pos.h"

namespace fw::sim {

/// One of the application's own windows, as the simulated desktop shows it.
struct SimWindow {
    uint64_t id = 0;
    std::string label;
    Hwnd hwnd = 0;
    HandleKind handle_kind = HandleKind::Win32;
    WindowBuilder builder;  ///< the settings it was built with
    std::string url;        ///< the page address it was opened at
    std::string title;
    PhysicalPosition position;  ///< client-area top-left, physical pixels
    PhysicalSize size;          ///< client area, physical pixels
    bool visible = false;
    bool minimized = false;
    bool focused = false;
    bool closable = true;
    bool always_on_top = false;
    bool content_protected = false;
    bool click_through = false;
    bool fullscreen = false;
    bool keyboard_grabbed = false;  ///< takes every key press, hotkey chords included
    double zoom = 1.0;
    std::vector<std::string> scripts;  ///< in the order run, initialization script first
    Rect rect() const {
        return {position.x, position.y, position.x + static_cast<int32_t>(size.width),
                position.y + static_cast<int32_t>(size.height)};
    }
};

/// A window of another program.
struct ForeignWindow {
    std::string class_name;
    std::string title;
    bool visible = true;
    Rect rect;
};

using SetWindowPosCall = fw::SetWindowPosCall;

/// The text-scale setting: settings unreachable, a factor, or a factor that cannot be read.
struct TextScale {
    enum class Mode { Unavailable, Factor, Unreadable };
    Mode mode = Mode::Factor;
    double factor = 1.0;
};

struct Notification {
    std::string identifier;
    std::string body;
};

/// A red-green-blue colour of the simulated screen.
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

/// Puts `key` into `set` or takes it out.
template <class Set, class Key> void set_membership(Set& set, const Key& key, bool member) {
    if (member)
        set.insert(key);
    else
        set.erase(key);
}

}  // namespace fw::sim
