// The hotkey commands: each makes one call into the table or into registration.
#include "hotkey/command.h"

#include "hotkey/hotkey.h"
#include "hotkey/store.h"

namespace tavrel_desktop::hotkey {

// The conflict flags in the rows are those stored by earlier registration attempts; nothing is
// registered here.
std::vector<Hotkey> hotkey_list(const fw::AppHandle& app) { return hotkey_store_list(app); }

Hotkey hotkey_get(const fw::AppHandle& app, std::string_view name) { return hotkey_store_get(app, name); }

// Gives no result on failure: a chord that couldn't be registered is recorded through its row's
// conflict flag.
void hotkey_register(const fw::AppHandle& app, std::string_view name, std::string_view value) {
    register_hotkey(app, name, value);
}

void hotkey_unregister(const fw::AppHandle& app, std::string_view name) { unregister_hotkey(app, name); }

// Returns the rows read back after registration has run again, so the flags reflect the new
// attempts.
std::vector<Hotkey> hotkey_reset(const fw::AppHandle& app,
                                 const std::optional<std::vector<Hotkey>>& hotkeys) {
    return reset_hotkeys(app, hotkeys);
}

}  // namespace tavrel_desktop::hotkey
