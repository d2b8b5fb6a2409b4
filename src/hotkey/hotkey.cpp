// Hotkey registration and conflicts.
#include "hotkey/hotkey.h"

#include <utility>

#include "fw/failure.h"
#include "fw/log.h"
#include "hotkey/catalogue.h"
#include "hotkey/chords.h"
#include "hotkey/store.h"

namespace tavrel_desktop::hotkey {
namespace {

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

/// The name's register routine; a name outside the catalogue registers as a tool.
bool register_by_action(const fw::AppHandle& app, const HotkeyEntry* entry, std::string_view name,
                        const std::string& chord) {
    const Action action = entry ? entry->action : Action::SwitchTool;
    if (action == Action::ZoomScreen) return register_screenshot_hotkey(app, chord);
    if (action == Action::ToggleCursor) return register_cursor_toggle_hotkey(app, chord);
    return register_tool_hotkey(app, std::string(name), chord);
}

bool register_for_name(const fw::AppHandle& app, std::string_view name, const std::string& chord) {
    const HotkeyEntry* entry = find_hotkey(name);
    auto is = [entry](Registration when) { return entry && entry->registration == when; };
    if (is(Registration::WhileCanvas) || name == screenshot_copy_name) return true;
    if (is(Registration::SingleKey) && chord.size() == 1) return true;
    return register_by_action(app, entry, name, chord);
}

void set_canvas_hotkey(const fw::AppHandle& app, std::string_view name, bool on) {
    const Hotkey row = hotkey_store_get(app, name);
    if (!row.value) return;
    const std::string& chord = *row.value;
    auto registered = is_chord_registered(app, chord);
    if (!registered) return;
    if (on) {
        const bool succeeded = *registered ||
                               register_new_chord(
                                   app, chord, make_handler(app, HandlerKind::Canvas, std::string(name)));
        store_conflict(app, row, succeeded);
    } else if (*registered) {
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

bool register_all_hotkeys(const fw::AppHandle& app) {
    bool all = true;
    for (const HotkeyEntry& entry : hotkeys_registered(Registration::AtStart)) {
        Hotkey row = hotkey_store_get(app, entry.name);
        const bool succeeded = register_by_action(app, &entry, entry.name, row.value.value_or(""));
        store_conflict(app, std::move(row), succeeded);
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

std::vector<Hotkey> reset_hotkeys(const fw::AppHandle& app,
                                  const std::optional<std::vector<Hotkey>>& hotkeys) {
    bool released = true;
    try {
        app.global_shortcut().unregister_all();
    } catch (const fw::Failure&) {
        released = false;
    }
    if (released)
        fw::log::info(log_target, "快捷键全部注销成功");
    else
        fw::log::error(log_target, "快捷键全部注销失败");
    hotkey_store_reset(app, hotkeys);
    if (register_all_hotkeys(app))
        fw::log::info(log_target, "快捷键全部注册成功");
    else
        fw::log::error(log_target, "快捷键全部注册失败");
    return hotkey_store_list(app);
}

void set_canvas_hotkeys(const fw::AppHandle& app, bool on) {
    for (const HotkeyEntry& entry : hotkeys_registered(Registration::WhileCanvas))
        set_canvas_hotkey(app, entry.name, on);
}

}  // namespace tavrel_desktop::hotkey
