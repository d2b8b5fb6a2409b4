// Hotkey registration and conflicts.
#include "hotkey/hotkey.h"

#include <algorithm>
#include <array>
#include <utility>

#include "fw/failure.h"
#include "fw/log.h"
#include "hotkey/chords.h"
#include "hotkey/store.h"

namespace tavrel_desktop::hotkey {
namespace {

// Pairs an action name with the handler kind that decides which action function a press reaches.
struct AlwaysRegistered {
    std::string_view name;
    HandlerKind kind;
};

/// The hotkeys that work at all times, in the order in which they are registered.
constexpr std::array<AlwaysRegistered, 19> always_registered{{
    {"hotkey_screenshot", HandlerKind::Screenshot},
    {"hotkey_cursor_toggle", HandlerKind::CursorToggle},
    {"hotkey_tool_darw", HandlerKind::Tool},       {"hotkey_tool_rectangle", HandlerKind::Tool},
    {"hotkey_tool_arrow", HandlerKind::Tool},      {"hotkey_tool_text", HandlerKind::Tool},
    {"hotkey_tool_note", HandlerKind::Tool},       {"hotkey_tool_line", HandlerKind::Tool},
    {"hotkey_tool_ellipse", HandlerKind::Tool},    {"hotkey_tool_cloud", HandlerKind::Tool},
    {"hotkey_tool_highlight", HandlerKind::Tool},  {"hotkey_tool_laser", HandlerKind::Tool},
    {"hotkey_tool_select", HandlerKind::Tool},     {"hotkey_tool_eraser", HandlerKind::Tool},
    {"hotkey_tool_magnifier", HandlerKind::Tool},  {"hotkey_tool_spotlight", HandlerKind::Tool},
    {"hotkey_tool_whiteboard", HandlerKind::Tool}, {"hotkey_tool_countdown", HandlerKind::Tool},
    {"hotkey_toolbar_toggle", HandlerKind::Tool},
}};

/// Registered only while the canvas is shown, in this order.
constexpr std::array<std::string_view, 4> canvas_names{
    "hotkey_tool_undo", "hotkey_tool_clear", "hotkey_tool_mouse", "hotkey_screenshot_save"};

/// Chords that the canvas page listens to itself while it has the focus; a one-byte chord
/// of one of these is never registered system-wide.
constexpr std::array<std::string_view, 8> single_key_names{
    "hotkey_line_draw",    "hotkey_line_dashed", "hotkey_color_red",   "hotkey_color_yellow",
    "hotkey_color_blue",   "hotkey_color_green", "hotkey_color_black", "hotkey_color_grey"};

// A linear search; the template lets it serve name lists of different lengths.
template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The common path for hotkeys that work at all times. True means that nothing stands in the way of
// the chord, which includes the cases where no new registration was needed.
bool register_routine(const fw::AppHandle& app, const std::string& chord, HandlerKind kind,
                      std::string name) {
    // An unassigned hotkey counts as success, so it is never marked as a conflict.
    if (chord.empty()) return true;
    auto registered = is_chord_registered(app, chord);
    // An empty answer means the manager couldn't judge the chord, so no registration is attempted.
    if (!registered) {
        fw::log::error(log_target, "快捷键注册失败 " + chord);
        return false;
    }
    // A chord already registered keeps its existing handler. Registering it again is avoided
    // because register_new_chord expects a free chord.
    if (*registered) {
        fw::log::info(log_target, "快捷键已注册 " + chord);
        return true;
    }
    return register_new_chord(app, chord, make_handler(app, kind, std::move(name)));
}

/// The conflict rule: after an attempt, `conflict` is the negation of its success; the row
/// is written only when that changes the flag.
void store_conflict(const fw::AppHandle& app, Hotkey row, bool succeeded) {
    // Equal values mean the flag is out of date: conflict true with success true becomes false and
    // is written, while conflict false with success true returns here.
    if (row.conflict != succeeded) return;
    row.conflict = !succeeded;
    hotkey_store_set(app, row);
}

// Routes a newly chosen chord by name. A true result may also mean that registration doesn't apply
// now, and the caller then stores the row without a conflict.
bool register_for_name(const fw::AppHandle& app, std::string_view name, const std::string& chord) {
    // Canvas chords are registered by set_canvas_hotkeys when the canvas is shown, so storing them
    // is enough here.
    if (is_one_of(canvas_names, name) || name == "hotkey_screenshot_copy") return true;
    // The size is in bytes: "r" is left to the page, while "Ctrl+R" goes on to be registered as a
    // tool hotkey.
    if (is_one_of(single_key_names, name) && chord.size() == 1) return true;
    if (name == "hotkey_screenshot") return register_screenshot_hotkey(app, chord);
    if (name == "hotkey_cursor_toggle") return register_cursor_toggle_hotkey(app, chord);
    return register_tool_hotkey(app, std::string(name), chord);
}

// Brings one canvas hotkey in line with the canvas being shown or hidden. Only the showing branch
// can change the stored conflict flag.
void set_canvas_hotkey(const fw::AppHandle& app, std::string_view name, bool on) {
    const Hotkey row = hotkey_store_get(app, name);
    if (!row.value) return;
    const std::string& chord = *row.value;
    auto registered = is_chord_registered(app, chord);
    // An unreadable chord is skipped with its row untouched, both when showing and when hiding.
    if (!registered) return;
    if (on) {
        // The short circuit skips registration for a chord that is already held, so showing the
        // canvas twice registers it once.
        const bool succeeded =
            *registered ||
            register_new_chord(app, chord, make_handler(app, HandlerKind::Canvas, std::string(name)));
        store_conflict(app, row, succeeded);
    } else if (*registered) {
        // Only the system registration is dropped; the row keeps its chord for the next time the
        // canvas is shown.
        unregister_chord(app, chord, chord);
    }
}

}  // namespace

// The action needs no name, so the handler gets an empty one.
bool register_screenshot_hotkey(const fw::AppHandle& app, const std::string& chord) {
    return register_routine(app, chord, HandlerKind::Screenshot, {});
}

bool register_cursor_toggle_hotkey(const fw::AppHandle& app, const std::string& chord) {
    return register_routine(app, chord, HandlerKind::CursorToggle, {});
}

// The name travels into the handler, which passes it to on_tool_hotkey at each press.
bool register_tool_hotkey(const fw::AppHandle& app, std::string name, const std::string& chord) {
    return register_routine(app, chord, HandlerKind::Tool, std::move(name));
}

// Tries every hotkey in the list, in order, and returns true only when none failed. Each row's
// conflict flag is brought up to date on the way.
bool register_all_hotkeys(const fw::AppHandle& app) {
    bool all = true;
    for (const auto& [name, kind] : always_registered) {
        Hotkey row = hotkey_store_get(app, name);
        // A row without a chord becomes an empty string, which register_routine reports as
        // success, so a leftover conflict flag is cleared.
        const bool succeeded = register_routine(app, row.value.value_or(""), kind, std::string(name));
        store_conflict(app, std::move(row), succeeded);
        // Combined after the attempt, so one failure doesn't keep the later hotkeys from being
        // registered.
        all = all && succeeded;
    }
    return all;
}

void register_hotkey(const fw::AppHandle& app, std::string_view name, std::string_view chord) {
    const std::string text(chord);
    const bool succeeded = register_for_name(app, name, text);
    // The row is written even when registration fails: the chosen chord is kept with conflict set
    // to true.
    hotkey_store_set(app, Hotkey{std::string(name), text, !succeeded});
}

// Clears the stored chord and then releases it from the system. A row that has no chord is left as
// it is, without a write.
void unregister_hotkey(const fw::AppHandle& app, std::string_view name) {
    Hotkey row = hotkey_store_get(app, name);
    if (!row.value) return;
    // exchange takes the chord out and leaves the row without a value, so the cleared row can be
    // saved while the chord is still at hand for unregistering.
    const std::string chord = *std::exchange(row.value, std::nullopt);
    row.conflict = false;
    hotkey_store_set(app, row);  // the file is written before the system is touched
    // When the manager can't tell, the chord is treated as not registered and nothing is released.
    if (is_chord_registered(app, chord).value_or(false)) unregister_chord(app, chord, name);
}

// Releases the chords, resets the table and registers from it again, in that order. Failures in
// the first and last step are logged and don't stop the reset.
std::vector<Hotkey> reset_hotkeys(const fw::AppHandle& app,
                                  const std::optional<std::vector<Hotkey>>& hotkeys) {
    bool released = true;
    try {
        app.global_shortcut().unregister_all();
    } catch (const fw::Failure&) {
        released = false;
    }
    if (released) fw::log::info(log_target, "快捷键全部注销成功");
    else fw::log::error(log_target, "快捷键全部注销失败");
    // Has to come before registration, because register_all_hotkeys reads its chords from the
    // table.
    hotkey_store_reset(app, hotkeys);
    if (register_all_hotkeys(app)) fw::log::info(log_target, "快捷键全部注册成功");
    else fw::log::error(log_target, "快捷键全部注册失败");
    // Read last, so the returned rows carry the conflict flags that registration has just updated.
    return hotkey_store_list(app);
}

// Handles the four canvas hotkeys independently; a conflict on one doesn't keep the next from
// being switched.
void set_canvas_hotkeys(const fw::AppHandle& app, bool on) {
    for (std::string_view name : canvas_names) set_canvas_hotkey(app, name, on);
}

}  // namespace tavrel_desktop::hotkey
