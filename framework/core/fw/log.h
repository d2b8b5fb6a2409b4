#pragma once
// One process-wide logger. Lines read, in UTC:
//   [2026-05-01][08:30:00][tavrel_desktop][INFO] 启动成功
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::log {

enum class Level { Error, Warn, Info, Debug, Trace };

struct Settings {
    Level level = Level::Info;
    /// The log folder target: the file `file_name` in `folder`, begun anew at start when
    /// it holds more than `max_bytes_at_start` bytes. None: no file target.
    std::optional<std::filesystem::path> folder;
    std::string file_name;
    std::uintmax_t max_bytes_at_start = 40000;
    bool standard_output = true;
};

/// Sets the level and the targets (the folder first, then standard output).
void configure(const Settings& settings);

void write(Level level, std::string_view target, std::string_view message);
inline void error(std::string_view target, std::string_view m) { write(Level::Error, target, m); }
inline void warn(std::string_view target, std::string_view m) { write(Level::Warn, target, m); }
inline void info(std::string_view target, std::string_view m) { write(Level::Info, target, m); }
inline void debug(std::string_view target, std::string_view m) { write(Level::Debug, target, m); }
inline void trace(std::string_view target, std::string_view m) { write(Level::Trace, target, m); }

/// The line for one record, without the line break. Control characters in the message
/// (which may carry outside text: feed fields, paths, page arguments) are written as
/// escapes: \n, \r, \t, \xHH, and \u{HH} for the C1 controls.
std::string format_line(std::chrono::system_clock::time_point when, std::string_view target, Level level,
                        std::string_view message);

/// Keeps every written line in memory as well (the simulated desktop reads them).
void set_capture(bool on);
std::vector<std::string> captured_lines();

}  // namespace fw::log
