// The hotkey table and its file.
#include "hotkey/store.h"

#include "fw/failure.h"
#include "fw/log.h"
#include "fw/plugins.h"
#include "hotkey/catalogue.h"
#include "hotkey/row_reader.h"

namespace tavrel_desktop::hotkey {
namespace {

constexpr std::string_view log_target = "tavrel_desktop::hotkey::store";
constexpr const char* file_name = "hotkeys.json";

/// Fails when an earlier holder failed: the table may no longer match its file.
template <class Guard> void refuse_if_poisoned(const Guard& guard) {
    if (guard.poisoned()) fw::fail("the hotkey table is unusable after an earlier failure");
}

// Called with the table's lock held, so a row that cannot be read also poisons the lock: one bad
// entry makes later operations fail too, not just this read.
Hotkey read_stored(const std::string& key, const fw::Json& value) {
    auto row = read_hotkey(value);
    if (!row.ok()) fw::fail("the stored hotkey " + key + " cannot be read: " + row.reason());
    return std::move(row).take();
}

/// Loads the file over the defaults; a file that is missing or not a JSON object is
/// replaced by the defaults at once, which also creates the folder. An unreadable file is
/// kept beside it first, so that the presenter's chords can be recovered by hand.
fw::JsonStore loaded(fw::JsonStore store) {
    if (store.load()) {
        fw::log::info(log_target, "hotkeys loaded");
        return store;
    }
    if (auto copy = store.keep_aside())
        fw::log::warn(log_target, store.file().string() +
                                      " cannot be read as the hotkey table: kept as " + copy->string() +
                                      ", the built-in hotkeys replace it");
    store.save();
    return store;
}

}  // namespace

std::vector<Hotkey> builtin_hotkeys() {
    std::vector<Hotkey> rows;
    for (const HotkeyEntry& entry : hotkey_catalogue()) {
        rows.push_back({std::string(entry.name),
                        entry.chord ? std::optional<std::string>(*entry.chord) : std::nullopt, false});
    }
    return rows;
}

fw::Json builtin_defaults() {
    fw::Json defaults = fw::Json::object();
    // The key repeats the name inside the row, as in set() and reset(): "hotkey_screenshot" maps
    // to {"name": "hotkey_screenshot", "value": "Ctrl+1", "conflict": false}.
    for (const Hotkey& row : builtin_hotkeys()) defaults[row.name] = hotkey_to_json(row);
    return defaults;
}

// The file is read, or first written, before the lock exists; the body locks only to reach the
// wrapped store for its debug line.
HotkeyStore::HotkeyStore(fw::JsonStore store) : table_(loaded(std::move(store))) {
    auto table = table_.lock();
    fw::log::debug(log_target, "HotkeyStore { file: " + table->file().string() +
                                   ", table: " + table->entries().dump() + " }");
}

Hotkey HotkeyStore::get(std::string_view name) {
    auto table = table_.lock();
    refuse_if_poisoned(table);
    const std::string key(name);
    if (auto stored = table->get(key)) return read_stored(key, *stored);
    // This row is only returned, not stored, so asking for an unknown name does not add it to
    // list().
    return Hotkey{key, std::nullopt, false};
}

void HotkeyStore::set(const Hotkey& row) {
    auto table = table_.lock();
    refuse_if_poisoned(table);
    // Memory changes before the file. If save() fails, the new row may exist in memory alone, and
    // the poisoned lock then stops later calls from relying on it.
    table->set(row.name, hotkey_to_json(row));
    table->save();
}

void HotkeyStore::reset(const std::optional<std::vector<Hotkey>>& rows) {
    auto table = table_.lock();
    refuse_if_poisoned(table);
    if (!rows) {
        table->reset();
        table->save();
        fw::log::info(log_target, "hotkeys reset");
        return;
    }
    // The list is merged, not swapped in: rows it does not name keep their stored chords. If a
    // name occurs twice, the later row wins, and an empty list changes nothing but still writes
    // the file.
    for (const Hotkey& row : *rows) table->set(row.name, hotkey_to_json(row));
    table->save();
}

std::vector<Hotkey> HotkeyStore::list() {
    auto table = table_.lock();
    refuse_if_poisoned(table);
    std::vector<Hotkey> rows;
    for (const auto& [key, value] : table->entries().items()) rows.push_back(read_stored(key, value));
    return rows;
}

void hotkey_store_init(const fw::AppHandle& app) {
    // Must run before the functions below, which look up the managed store; setup calls it ahead
    // of register_all_hotkeys.
    app.manage(std::make_shared<HotkeyStore>(fw::bind_store(app, file_name, builtin_defaults())));
}

Hotkey hotkey_store_get(const fw::AppHandle& app, std::string_view name) {
    return app.state<HotkeyStore>().get(name);
}

void hotkey_store_set(const fw::AppHandle& app, const Hotkey& row) { app.state<HotkeyStore>().set(row); }

void hotkey_store_reset(const fw::AppHandle& app, const std::optional<std::vector<Hotkey>>& hotkeys) {
    app.state<HotkeyStore>().reset(hotkeys);
}

std::vector<Hotkey> hotkey_store_list(const fw::AppHandle& app) {
    return app.state<HotkeyStore>().list();
}

}  // namespace tavrel_desktop::hotkey
