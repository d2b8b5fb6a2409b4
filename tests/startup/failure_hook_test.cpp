// The failure hook installed by setup: one ERROR line with the failure's source location
// and not its message; the failing unit ends and the program goes on.
#include <gtest/gtest.h>

#include "config/app_config.h"
#include "fw/failure.h"
#include "main/startup.h"
#include "sim_harness.h"

namespace tavrel_desktop {
namespace {

using tavrel_test::SimHarness;

class FailureHook : public ::testing::TestWithParam<std::string> {
protected:
    ~FailureHook() override { fw::set_failure_hook(nullptr); }
    std::vector<std::string> errors() {
        std::vector<std::string> found;
        for (const auto& line : sim.log())
            if (line.find("[ERROR]") != std::string::npos) found.push_back(line);
        return found;
    }
    SimHarness sim;
};

TEST_P(FailureHook, LogsOneErrorLineWithTheLocationOnly) {
    auto app = sim.build(configure_app, on_run_event);
    unsigned line = __LINE__ + 1;
    auto body = [] { fw::fail("secret message text"); };
    if (GetParam() == "task") app.spawn_task(body);
    if (GetParam() == "thread") app.spawn_thread(body);
    if (GetParam() == "handler") app.run_on_main(body);
    sim.settle();
    auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    std::string where = "tests/startup/failure_hook_test.cpp:" + std::to_string(line) + ":";
    EXPECT_NE(lines[0].find("[tavrel_desktop][ERROR] "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(where), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
    // The program goes on: a page call is still answered.
    EXPECT_TRUE(sim.invoke("toolbar", "plugin:app|version").ok());
}

INSTANTIATE_TEST_SUITE_P(Units, FailureHook, ::testing::Values("task", "thread", "handler"));

TEST(PanicHook, NamesFileLineAndColumn) {
    SimHarness sim;
    sim.build();
    panic_hook({"/elsewhere/x.cpp", 12, 7, "not logged"});
    auto lines = sim.log();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().ends_with("[tavrel_desktop][ERROR] panic occurred at /elsewhere/x.cpp:12:7"))
        << lines.back();
}

TEST(FatalBuild, AFailedSetupEndsStartUpWithAFailure) {
    SimHarness sim;
    // config.json cannot be written: a folder stands in its place.
    std::filesystem::create_directories(sim.roaming_dir() / "config.json");
    int code = run_app(std::make_unique<fw::sim::SimBackend>(sim.desktop_shared()));
    EXPECT_NE(code, 0);
    bool reported = false;
    for (const auto& line : sim.log())
        reported |= line.find("[ERROR] panic occurred at framework/core/json_store.cpp:") !=
                    std::string::npos;
    EXPECT_TRUE(reported);
    fw::set_failure_hook(nullptr);
}

}  // namespace
}  // namespace tavrel_desktop
