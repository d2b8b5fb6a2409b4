// The process-wide logger: lines formatted here, written through spdlog's sinks (the log
// file, then standard output), and optionally kept in memory.
#include "fw/log.h"

#include <ctime>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "fw/failure.h"

namespace fw::log {

namespace {

struct Targets {
    Level level = Level::Info;
    std::shared_ptr<spdlog::logger> sinks;
};

std::mutex mutex;  // guards the targets and the captured lines
std::shared_ptr<spdlog::logger> make_sinks(const Settings& settings);

/// Until configured: level Info, standard output only.
Targets& targets() {
    // Built at the first use, so lines can be written before configure is called.
    static Targets current{Level::Info, make_sinks(Settings{})};
    return current;
}
bool capturing = false;
std::vector<std::string> captured;

const char* level_name(Level level) {
    switch (level) {
        case Level::Error: return "ERROR";
        case Level::Warn: return "WARN";
        case Level::Info: return "INFO";
        case Level::Debug: return "DEBUG";
        case Level::Trace: return "TRACE";
    }
    return "INFO";
}

/// The message with its control characters (C0, DEL and, in UTF-8, C1) written as escapes,
/// so that a record is one line whatever outside text it carries.
std::string escape_controls(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        const bool c1 = byte == 0xc2 && i + 1 < message.size() &&
                        (static_cast<unsigned char>(message[i + 1]) & 0xe0) == 0x80;
        if (c1) {
            // The increment consumes the second byte, which would otherwise be copied as a stray
            // half of a character.
            out += fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(message[++i]));
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += message[i];
        }
    }
    return out;
}

/// Starts the file anew when it has grown past the limit, so no older text remains.
void trim_at_start(const std::filesystem::path& file, std::uintmax_t max_bytes) {
    // A file that does not exist yet sets error and is left at that; the error_code overloads keep
    // this step from throwing.
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (!error && size > max_bytes) std::filesystem::remove(file, error);
}

std::shared_ptr<spdlog::logger> make_sinks(const Settings& settings) {
    std::vector<spdlog::sink_ptr> sinks;
    if (settings.folder) {
        auto file = *settings.folder / settings.file_name;
        std::error_code error;
        std::filesystem::create_directories(*settings.folder, error);
        trim_at_start(file, settings.max_bytes_at_start);
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string()));
        } catch (const spdlog::spdlog_ex& refused) {
            fail(std::string("the log file cannot be opened: ") + refused.what());
        }
    }
    if (settings.standard_output) sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());
    // With neither a folder nor standard output the logger has no sinks: lines go nowhere, but
    // capturing still works.
    auto logger = std::make_shared<spdlog::logger>("fw", sinks.begin(), sinks.end());
    // The line arrives complete from format_line, so spdlog must add no prefix of its own.
    logger->set_pattern("%v");
    // Trace is spdlog's lowest level, so every record is flushed as it is written and does not
    // wait in a buffer if the program dies.
    logger->flush_on(spdlog::level::trace);
    return logger;
}

}  // namespace

// The sinks are built before the lock is taken and the targets replaced last, so when the log file
// cannot be opened the earlier targets stay in force.
void configure(const Settings& settings) {
    auto sinks = make_sinks(settings);
    std::lock_guard lock(mutex);
    targets() = {settings.level, std::move(sinks)};
}

// The shared pointer is copied under the lock and used after it is released: slow output does not
// block other callers, and a configure in between cannot destroy the sinks in use.
void write(Level level, std::string_view target, std::string_view message) {
    std::shared_ptr<spdlog::logger> sinks;
    std::string line;
    {
        std::lock_guard lock(mutex);
        if (level > targets().level) return;
        sinks = targets().sinks;
        line = format_line(std::chrono::system_clock::now(), target, level, message);
        if (capturing) captured.push_back(line);
    }
    // The level was already judged above and stands in the text, so each line is handed over at
    // info, which a new spdlog logger lets through.
    sinks->log(spdlog::level::info, spdlog::string_view_t(line));
}

std::string format_line(std::chrono::system_clock::time_point when, std::string_view target, Level level,
                        std::string_view message) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0: the values 100 and 0 print as 2000-01. The time
    // is UTC, whatever the local zone.
    return fmt::format("[{:04}-{:02}-{:02}][{:02}:{:02}:{:02}][{}][{}] {}", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, target,
                       level_name(level), escape_controls(message));
}

// Switching capture off also discards what was kept; switching it on again while it is on keeps
// the lines.
void set_capture(bool on) {
    std::lock_guard lock(mutex);
    capturing = on;
    if (!on) captured.clear();
}

std::vector<std::string> captured_lines() {
    std::lock_guard lock(mutex);
    return captured;
}

}  // namespace fw::log
