// Start-up on the simulated desktop: the first start, the log, the failure hook and the
// update-available reaction.
#include <gtest/gtest.h>

#include <fstream>

#include "config/app_config.h"
#include "fw/log.h"
#include "main/startup.h"
#include "sim_harness.h"

namespace tavrel_desktop {
namespace {

using tavrel_test::SimHarness;

// Files that start-up is meant to find must be written before start(), which runs the program's
// setup and settles before it returns.
class Startup : public ::testing::Test {
protected:
    // The name may include a folder, such as "logs/x.log"; its parent is created first. Binary
    // mode keeps the byte count exact, which the log size tests depend on.
    void write_roaming(const std::string& name, const std::string& text) {
        auto file = sim.roaming_dir() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fw::AppHandle start() { return sim.build(configure_app, on_run_event); }
    bool autostart_enabled() { return sim.desktop().shell().autostart().is_enabled(); }
    // Searches only lines captured since this test's harness was made, so lines of earlier tests
    // are not counted.
    std::vector<std::string> lines_containing(const std::string& text) {
        std::vector<std::string> found;
        for (const auto& line : sim.log())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
    SimHarness sim;
};

struct FirstStartCase {
    // No value means that the file does not exist, which is a different case from an empty file.
    std::optional<std::string> before;
    std::string after;
};

class FirstStart : public Startup, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStart, OpensHelpTurnsOnAutostartOpensSettingsAndRecordsIt) {
    if (GetParam().before) write_roaming("config.json", *GetParam().before);
    start();
    EXPECT_EQ(sim.desktop().shell().opened_urls(), std::vector<std::string>{help_document_url()});
    EXPECT_TRUE(autostart_enabled());
    EXPECT_TRUE(sim.window("settings").has_value());
    // Compares the whole text, so the order of keys and the absence of spaces matter too.
    EXPECT_EQ(sim.file("config.json"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstStart,
                         ::testing::Values(FirstStartCase{std::nullopt, R"({"is_first_start":false})"},
                                           FirstStartCase{"", R"({"is_first_start":false})"},
                                           FirstStartCase{"{corrupt", R"({"is_first_start":false})"},
                                           FirstStartCase{"[1,2]", R"({"is_first_start":false})"},
                                           FirstStartCase{R"({"theme":"dark"})",
                                                          R"({"theme":"dark","is_first_start":false})"}));

class FinishedFirstStart : public Startup, public ::testing::WithParamInterface<std::string> {};

TEST_P(FinishedFirstStart, OpensNothing) {
    write_roaming("config.json", GetParam());
    start();
    EXPECT_TRUE(sim.desktop().shell().opened_urls().empty());
    EXPECT_FALSE(autostart_enabled());
    EXPECT_FALSE(sim.window("settings").has_value());
    // The file must stay byte for byte as it was: a finished first start is not recorded again.
    EXPECT_EQ(sim.file("config.json"), GetParam());
}

// The presence of the key decides, not its value: true, false and even a string all count as a
// finished first start.
INSTANTIATE_TEST_SUITE_P(Table, FinishedFirstStart,
                         ::testing::Values(R"({"is_first_start":true})", R"({"is_first_start":false})",
                                           R"({"is_first_start":"any","x":1})"));

TEST_F(Startup, HelpAndAutostartFailuresAreIgnored) {
    // A refused autostart entry must neither stop the rest of the first start, so settings still
    // opens, nor leave an ERROR line.
    sim.desktop().shell().autostart().set_write_fails(true);
    start();
    EXPECT_FALSE(autostart_enabled());
    EXPECT_TRUE(sim.window("settings").has_value());
    EXPECT_EQ(lines_containing("[ERROR]").size(), 0u);
}

TEST_F(Startup, CreatesTheLastingWindowsAndLogsStartedLast) {
    start();
    auto labels = sim.labels();
    // The home is empty, so this is also a first start and more windows, such as settings, can
    // follow. Only the first three and their order are fixed.
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 3),
              (std::vector<std::string>{"cursor", "toolbar", "canvas"}));
    EXPECT_FALSE(sim.window("canvas")->visible);
    auto started = lines_containing("启动成功");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].ends_with("[tavrel_desktop][INFO] 启动成功"));
    // Checks that exactly 22 bytes stand before the target tag. size() counts UTF-8 bytes on both
    // sides, so the Chinese text does not upset the sum.
    EXPECT_EQ(started[0].size(), 22 + std::string("[tavrel_desktop][INFO] 启动成功").size());
}

TEST_F(Startup, TheLogFileOverTheLimitIsBegunAnew) {
    // One byte over the limit: none of the old content may be left after the start.
    write_roaming("logs/Tavrel鼠标助手.log", std::string(40001, '#'));
    start();
    auto text = sim.file("logs/Tavrel鼠标助手.log");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find('#'), std::string::npos);
    EXPECT_NE(text->find("[tavrel_desktop][INFO] 启动成功\n"), std::string::npos);
}

TEST_F(Startup, TheLogFileWithinTheLimitIsKept) {
    // Exactly at the limit the file is still kept, so 40000 passes and 40001 does not.
    write_roaming("logs/Tavrel鼠标助手.log", std::string(40000, '#'));
    start();
    // New lines are appended directly after the old text, with no line break put in between: the
    // "[" that opens the next entry follows the last '#'.
    EXPECT_TRUE(sim.file("logs/Tavrel鼠标助手.log")->starts_with(std::string(40000, '#') + "["));
}

struct UpdateCase {
    std::optional<std::string> date;
    std::string line_end;
};

class UpdateAvailable : public Startup, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateAvailable, IsLoggedAndOfferedInItsWindow) {
    auto app = start();
    app.emit_run_event(fw::UpdateAvailable{"fixes", GetParam().date, "1.0.8"});
    // The event's log line and window can be relied on only after the posted work has run.
    sim.settle();
    auto lines = lines_containing("update available");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(GetParam().line_end)) << lines[0];
    EXPECT_TRUE(sim.window("update").has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateAvailable,
    ::testing::Values(
        UpdateCase{std::nullopt, "[tavrel_desktop][INFO] update available fixes None 1.0.8"},
        UpdateCase{"2026-05-01T08:30:00Z",
                   "[tavrel_desktop][INFO] update available fixes Some(2026-05-01T08:30:00Z) 1.0.8"}));

TEST(UpdateText, EmptyPartsKeepTheirPlaces) {
    // The separating spaces stay when a part is empty: empty notes leave two spaces before None,
    // and an empty version leaves one at the end.
    EXPECT_EQ(update_available_text({"", std::nullopt, ""}), "update available  None ");
}

}  // namespace
}  // namespace tavrel_desktop
