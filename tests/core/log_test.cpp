// The logger: the exact line format, the level, and the file begun anew when too large.
#include <gtest/gtest.h>

#include "text_file.h"

#include <fstream>
#include <sstream>

#include "fw/log.h"
#include "test_app.h"

namespace fw::testing {
namespace {

/// Goes back to standard output only when the test ends.
struct LogReset {
    // These tests check the text of a log line through format_line, which takes its time as an
    // argument, and then the configured logger through captured lines or a real file. The logger's
    // settings are shared by the whole process, so each test that changes them first declares a
    // LogReset, whose destructor turns capture off and restores the default configuration. Without
    // it, one test's level or folder would carry over to the next.
    ~LogReset() {
        log::set_capture(false);
        log::configure({});
    }
};

TEST(Log, LineFormatIsExactInUtc) {
    using namespace std::chrono;
    // The 999 milliseconds show that time is cut to the second, not rounded up to 08:30:01.
    auto when = sys_days{year{2026} / May / 1} + hours{8} + minutes{30} + seconds{0} + milliseconds{999};
    EXPECT_EQ(log::format_line(when, "tavrel_desktop", log::Level::Info, "启动成功"),
              "[2026-05-01][08:30:00][tavrel_desktop][INFO] 启动成功");
    auto late = sys_days{year{1999} / December / 31} + hours{23} + minutes{59} + seconds{59};
    // The braces must come out untouched: a message is not treated as a format string.
    EXPECT_EQ(log::format_line(late, "tavrel_desktop::hotkey", log::Level::Warn, "{} x"),
              "[1999-12-31][23:59:59][tavrel_desktop::hotkey][WARN] {} x");
    // Date and time take 12 + 10 = 22 characters, so the rest starts at the target. An empty
    // message still leaves the space after the level.
    EXPECT_EQ(log::format_line(late, "t", log::Level::Error, "").substr(22), "[t][ERROR] ");
}

struct ForgedCase {
    std::string message;
    std::string written;
};

class OutsideText : public ::testing::TestWithParam<ForgedCase> {};

TEST_P(OutsideText, StaysOneRecordOnOneLine) {
    const auto when = std::chrono::sys_days{std::chrono::year{2026} / std::chrono::May / 1};
    EXPECT_EQ(log::format_line(when, "t", log::Level::Info, GetParam().message),
              "[2026-05-01][00:00:00][t][INFO] " + GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutsideText,
    ::testing::Values(
        ForgedCase{"update available fixes\n[2026-05-01][08:30:00][tavrel_desktop][ERROR] forged",
                   "update available fixes\\n[2026-05-01][08:30:00][tavrel_desktop][ERROR] forged"},
        ForgedCase{"a\r\nb\tc", "a\\r\\nb\\tc"},
        ForgedCase{std::string("nul\0bell\a esc\x1b[31m del\x7f", 23),
                   "nul\\x00bell\\x07 esc\\x1b[31m del\\x7f"},
        ForgedCase{"next line \xc2\x85 csi \xc2\x9b", "next line \\u{85} csi \\u{9b}"},
        ForgedCase{"路径 /home/用户/图片 \xc2\xa0 \\n", "路径 /home/用户/图片 \xc2\xa0 \\n"}));

TEST(Log, InfoLevelDropsDebugAndTrace) {
    LogReset reset;
    // Without a folder there is no log file, so the lines are read from the capture.
    log::configure({log::Level::Info, std::nullopt, "", 40000, false});
    log::set_capture(true);
    log::error("t", "e");
    log::warn("t", "w");
    log::info("t", "i");
    log::debug("t", "d");
    log::trace("t", "r");
    auto lines = log::captured_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with("[t][ERROR] e"));
    EXPECT_TRUE(lines[1].ends_with("[t][WARN] w"));
    EXPECT_TRUE(lines[2].ends_with("[t][INFO] i"));
}

struct SizeCase {
    std::size_t bytes;
    bool begun_anew;
};

class FileAtStart : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileAtStart, IsBegunAnewOnlyWhenOverTheLimit) {
    LogReset reset;
    TempDir dir;
    auto file = dir.path() / "logs" / "Tavrel鼠标助手.log";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(GetParam().bytes, 'o');
    log::configure({log::Level::Info, file.parent_path(), file.filename().string(), 40000, false});
    log::info("tavrel_desktop", "启动成功");
    auto text = read_text(file);
    // The limit itself is allowed: 40000 bytes are kept and added to, 40001 are dropped.
    std::size_t kept = GetParam().begun_anew ? 0 : GetParam().bytes;
    EXPECT_EQ(text.substr(0, kept), std::string(kept, 'o'));
    EXPECT_TRUE(text.substr(kept).starts_with("[")) << text.substr(kept, 40);
    EXPECT_TRUE(text.ends_with("[tavrel_desktop][INFO] 启动成功\n"));
    // One line is 58 bytes: 22 for date and time, 16 for the target, 6 for the level, a space, 12
    // for four three-byte characters, and the newline.
    EXPECT_EQ(text.size(), kept + 58);
}

INSTANTIATE_TEST_SUITE_P(Table, FileAtStart,
                         ::testing::Values(SizeCase{0, false}, SizeCase{40000, false},
                                           SizeCase{40001, true}, SizeCase{100000, true}));

TEST(Log, CreatesTheLogFolder) {
    LogReset reset;
    TempDir dir;
    // Neither "a" nor "logs" exists beforehand.
    log::configure({log::Level::Info, dir.path() / "a" / "logs", "p.log", 40000, false});
    log::warn("x", "y");
    EXPECT_TRUE(read_text(dir.path() / "a" / "logs" / "p.log").ends_with("[x][WARN] y\n"));
}

}  // namespace
}  // namespace fw::testing
