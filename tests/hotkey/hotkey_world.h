#pragma once
// A program with the hotkey table on the simulated desktop: its file written before the
// start, the table's setup step run, and what the system and the log show afterwards.
#include <optional>
#include <string>
#include <vector>

#include "fw/app.h"
#include "fw/command.h"
#include "sim_harness.h"

namespace tavrel_desktop::hotkey::testing {

class HotkeyWorld {
public:
    /// Writes `hotkeys.json` before the start.
    void write_file(const std::string& text);
    /// Builds the application with the store plugin and the command handler; the setup
    /// step initialises the table, and registers the hotkeys when `register_all` is set
    /// (keeping its result). A window `settings` is there to call commands from.
    fw::AppHandle start(bool register_all = false);

    /// `hotkeys.json` as it is now (none when absent).
    std::optional<std::string> file() const { return h.file("hotkeys.json"); }
    fw::Json file_json() const;
    /// The chords our program holds on the system, canonical ("Ctrl+Z" for "Ctrl+z").
    bool grabbed(const std::string& chord);
    std::size_t grab_count();
    void hold_elsewhere(const std::string& chord, bool held = true);

    /// The log since the start for `target`, each as "LEVEL message".
    std::vector<std::string> messages(const std::string& target = "tavrel_desktop::hotkey") const;
    /// Forgets the log so far (a test's later step reads only its own lines).
    void forget_log();

    tavrel_test::SimHarness h;
    fw::AppHandle app{nullptr};
    std::optional<bool> registered_all;

private:
    std::size_t log_mark_ = 0;
};

/// The row's file form, as the row writer gives it.
std::string row_text(const std::string& name, std::optional<std::string> value, bool conflict);

}  // namespace tavrel_desktop::hotkey::testing
