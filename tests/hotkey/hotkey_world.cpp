/*
 * Builds the program under test on a simulated desktop and turns its outcome into values that
 * tests can compare. A test first writes the file or takes chords for another program, then calls
 * start(), and afterwards reads the stored rows, the grabs and the log. Chords are parsed before
 * they are compared, so their spelling need not match the canonical form.
 */
#include "hotkey_world.h"

#include <fstream>

#include "command/dispatch.h"
#include "fw/plugins.h"
#include "fw/shortcuts.h"
#include "hotkey/hotkey.h"
#include "hotkey/row_reader.h"
#include "hotkey/store.h"

namespace tavrel_desktop::hotkey::testing {

void HotkeyWorld::write_file(const std::string& text) {
    std::filesystem::create_directories(h.roaming_dir());
    std::ofstream(h.roaming_dir() / "hotkeys.json", std::ios::binary) << text;
}

fw::AppHandle HotkeyWorld::start(bool register_all) {
    app = h.build([&](fw::AppBuilder& b) {
        b.plugin(fw::store_plugin());
        b.invoke_handler(command::invoke_handler);
        b.setup([&](fw::AppHandle& a) {
            // The table must be loaded before registration, which reads its chords from it and
            // records conflicts in it.
            hotkey_store_init(a);
            if (register_all) registered_all = register_all_hotkeys(a);
        });
    });
    fw::WindowBuilder settings;
    settings.label = "settings";
    settings.route = "/settings";
    app.build_window(settings);
    h.settle();
    return app;
}

fw::Json HotkeyWorld::file_json() const {
    auto text = file();
    // An absent file gives a null value, while a malformed one throws and so fails the test.
    return text ? fw::Json::parse(*text) : fw::Json();
}

bool HotkeyWorld::grabbed(const std::string& chord) {
    return h.desktop().shell().is_grabbed(fw::parse_accelerator(chord));
}

std::size_t HotkeyWorld::grab_count() { return h.desktop().shell().grabbed().size(); }

void HotkeyWorld::hold_elsewhere(const std::string& chord, bool held) {
    h.desktop().shell().hold_elsewhere(fw::parse_accelerator(chord), held);
}

std::vector<std::string> HotkeyWorld::messages(const std::string& target) const {
    const std::string tag = "][" + target + "][";
    std::vector<std::string> found;
    auto lines = h.log();
    // Starts at the mark set by forget_log(), which leaves the log itself untouched.
    for (std::size_t i = log_mark_; i < lines.size(); ++i) {
        auto at = lines[i].find(tag);
        if (at == std::string::npos) continue;
        std::string rest = lines[i].substr(at + tag.size());  // "INFO] message"
        auto close = rest.find("] ");
        // Drops the bracket: "INFO] message" becomes "INFO message".
        found.push_back(rest.substr(0, close) + " " + rest.substr(close + 2));
    }
    return found;
}

void HotkeyWorld::forget_log() { log_mark_ = h.log().size(); }

std::string row_text(const std::string& name, std::optional<std::string> value, bool conflict) {
    return hotkey_to_json({name, std::move(value), conflict}).dump();
}

}  // namespace tavrel_desktop::hotkey::testing
