// The scenario driver as a scenario uses it: JSON lines in, one JSON line out per op.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/command.h"
#include "fw_sim/sim_desktop.h"

namespace {

using fw::Json;

// Runs the real driver program as a child process, feeds it a script of JSON lines and checks the
// answers by their index. The driver is found relative to the running test, the script goes in
// through a temporary file, and the answers come back through a pipe once the whole script is
// written. Ops in one script share one simulated world, so their order matters, while each test
// starts a fresh driver with its clock at 0.
std::filesystem::path driver_path() {
    // build/<preset>/tests/test_sim → build/<preset>/tavrel-sim
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tavrel-sim";
}

// popen gives a pipe in one direction only, so the input is redirected from a file, named by
// process id to keep test processes running side by side apart. If the pipe cannot be opened the
// result is empty, and the callers' size check stops the test before it indexes the answers.
std::vector<Json> run_driver(const std::vector<std::string>& lines) {
    auto input = std::filesystem::temp_directory_path() /
                 ("tavrel-sim-input-" + std::to_string(::getpid()));
    {
        // The inner scope closes the stream, so all lines are on disk before the driver starts
        // reading.
        std::ofstream out(input);
        for (const auto& line : lines) out << line << "\n";
    }
    std::string command = driver_path().string() + " < " + input.string();
    std::vector<Json> answers;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[65536];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) answers.push_back(Json::parse(buffer));
        ::pclose(pipe);
    }
    std::filesystem::remove(input);
    return answers;
}

TEST(Driver, MalformedLinesAreAnsweredWithAnErrorAndTheDriverGoesOn) {
    auto answers = run_driver({
        "not json",
        "[1,2]",
        R"({"no_op":1})",
        R"({"op":"nonsense"})",
        R"({"op":"advance"})",
        R"({"op":"invoke","window":"toolbar","cmd":"x"})",
        R"({"op":"time"})",
    });
    ASSERT_EQ(answers.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(answers[i].contains("error")) << answers[i];
    // Still 0, so the advance without "ms" was refused without moving the clock. The extra
    // parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(answers[6], (Json{{"now", 0}}));
}

TEST(Driver, WorldOpsScriptTheDesktop) {
    auto answers = run_driver({
        R"({"op":"monitors","monitors":[{"x":0,"y":0,"width":640,"height":480,"scale":1.25},{"x":-100,"y":0,"width":100,"height":100}]})",
        R"({"op":"pointer","x":5,"y":6})",
        R"({"op":"pointer","fail":true})",
        R"({"op":"advance","ms":250})",
        R"({"op":"capture","monitor":1,"points":[[0,0],[99,99]]})",
        R"({"op":"colour","label":"canvas"})",
        R"({"op":"windows"})",
        R"({"op":"file","name":"config.json"})",
        R"({"op":"text_scale","factor":1.5})",
        R"({"op":"foreground","class":"screenClass","title":"Slides","rect":{"left":0,"top":0,"right":640,"bottom":480}})",
    });
    ASSERT_EQ(answers.size(), 10u);
    EXPECT_EQ(answers[0], (Json{{"done", true}}));
    EXPECT_EQ(answers[3], (Json{{"now", 250}}));
    EXPECT_EQ(answers[4]["width"], 100);
    auto grey = [](fw::sim::Rgb c) {
        // Exactly "#rrggbb" and the closing zero.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
        return std::string(text);
    };
    // Point 0,0 of monitor 1 is desktop x -100, that monitor's left edge.
    EXPECT_EQ(answers[4]["colours"][0], grey(fw::sim::SimDesktop::background_at(-100, 0)));
    EXPECT_EQ(answers[5]["colour"], grey(fw::sim::SimDesktop::colour_of("canvas")));
    // No program was started in this script, so there are neither windows nor a config file.
    EXPECT_EQ(answers[6], (Json{{"windows", Json::array()}}));
    EXPECT_EQ(answers[7], (Json{{"file", nullptr}}));
    EXPECT_TRUE(answers[9]["hwnd"].is_number_unsigned());
}

TEST(Driver, StartsTheProgramAndASecondLaunchExits) {
    auto answers = run_driver({
        R"({"op":"start"})",
        R"({"op":"start"})",
        R"({"op":"invoke","window":"canvas","cmd":"plugin:app|version"})",
        R"({"op":"file","name":"config.json"})",
        R"({"op":"second_launch"})",
        R"({"op":"log"})",
        R"({"op":"windows"})",
    });
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[0], (Json{{"done", true}}));
    // A repeated start in the same driver is an error, whereas the second_launch op below is
    // answered with exit code 0.
    EXPECT_TRUE(answers[1].contains("error"));
    EXPECT_EQ(answers[2], (Json{{"ok", "1.0.7"}}));
    // The file comes back as one string, so spacing inside it counts too.
    EXPECT_EQ(answers[3], (Json{{"file", R"({"is_first_start":false})"}}));
    EXPECT_EQ(answers[4], (Json{{"exit", 0}}));
    bool started = false;
    // Only the end of a log line is compared, which leaves room for a prefix.
    for (const auto& line : answers[5]["log"]) started |= line.get<std::string>().ends_with("启动成功");
    EXPECT_TRUE(started);
    std::vector<std::string> labels;
    for (const auto& w : answers[6]["windows"]) labels.push_back(w["label"]);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "canvas"), labels.end());
}

}  // namespace
