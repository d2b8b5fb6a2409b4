#pragma once
// The hotkey table: every action's chord and conflict flag, held in memory behind one lock
// for the life of the process and mirrored whole to `hotkeys.json` after every change.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "fw/app.h"
#include "fw/command.h"
#include "fw/json_store.h"
#include "fw/poison.h"
#include "hotkey/hotkey_row.h"

namespace tavrel_desktop::hotkey {

/// The catalogue's 31 rows with their built-in chords, in its order.
std::vector<Hotkey> builtin_hotkeys();

/// The table. A failure while its lock is held leaves the lock poisoned, and from then on
/// every operation fails at the lock: the table's invariant (every write mirrored to the
/// file, every stored value a readable row) can no longer be trusted.
class HotkeyStore {
public:
    /// Takes a store bound to the table's file with the built-in defaults; loads the file,
    /// or writes the defaults to it when it cannot be read as a JSON object.
    explicit HotkeyStore(fw::JsonStore store);

    /// The stored row (its own `name`), or {name, none, false} when nothing is stored.
    Hotkey get(std::string_view name);
    /// Stores the row under its `name` and writes the file.
    void set(const Hotkey& row);
    /// No list: back to the built-in rows. A list: stored row by row. Writes the file once.
    void reset(const std::optional<std::vector<Hotkey>>& rows);
    /// Every stored row, in the table's own order.
    std::vector<Hotkey> list();

private:
    fw::Poisonable<fw::JsonStore> table_;
};

/// The defaults: each built-in row's JSON form under its name.
fw::Json builtin_defaults();

// The operations on the application's table (managed state); each takes the lock once.
void hotkey_store_init(const fw::AppHandle& app);
Hotkey hotkey_store_get(const fw::AppHandle& app, std::string_view name);
void hotkey_store_set(const fw::AppHandle& app, const Hotkey& row);
void hotkey_store_reset(const fw::AppHandle& app, const std::optional<std::vector<Hotkey>>& hotkeys);
std::vector<Hotkey> hotkey_store_list(const fw::AppHandle& app);

}  // namespace tavrel_desktop::hotkey
