// The program's updater against a feed and packages served from 127.0.0.1: the check, the
// update-available reaction, the signed install and the restart.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "feed_server.h"
#include "fw/updater.h"
#include "main/startup.h"
#include "signing.h"
#include "sim_harness.h"

namespace {

namespace fs = std::filesystem;
using tavrel_test::CallResult;

const std::string old_program = "old program";
const std::string new_program = "new program, a little longer";

class Updater : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(executable.parent_path());
        write(executable, old_program);
        fs::permissions(executable, fs::perms(0755));
    }

    void start(const std::string& feed_path = "/latest.json") {
        harness.build(
            [&](fw::AppBuilder& builder) {
                tavrel_desktop::configure_app(builder);
                builder.updater(fw::updater_plugin(
                    fw::UpdaterSettings{server.url(feed_path), key.public_key_file(), executable}));
            },
            tavrel_desktop::on_run_event);
    }

    /// A feed offering `version` with the package at /package and `signature`.
    void publish(const std::string& version, const std::string& signature = "",
                 const std::string& notes = "fixes") {
        fw::Json feed{{"version", version},
                      {"notes", notes},
                      {"pub_date", "2026-05-01T08:30:00Z"},
                      {"platforms",
                       {{"linux-x86_64", {{"url", server.url("/package")}, {"signature", signature}}}}}};
        server.serve("/latest.json", feed.dump());
    }

    CallResult call(const std::string& command) { return harness.invoke("canvas", command); }

    std::vector<std::string> log_lines(const std::string& part) const {
        std::vector<std::string> lines;
        for (const auto& line : harness.log())
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }

    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string executable_text() const { return *harness.file(executable.string()); }
    std::size_t files_beside() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(executable.parent_path()), {}));
    }

    tavrel_test::SimHarness harness;
    tavrel_test::FeedServer server;
    tavrel_test::SigningKey key;
    fs::path executable = harness.home() / "opt" / "tavrel";
};

TEST_F(Updater, NewerVersionIsAnnouncedOnceAndOffered) {
    publish("1.0.8");
    start();
    fw::Json offered{{"version", "1.0.8"}, {"notes", "fixes"}, {"date", "2026-05-01T08:30:00Z"}};
    for (int round = 0; round < 2; ++round) {
        CallResult answer = call("plugin:updater|check");
        ASSERT_TRUE(answer.ok()) << answer.to_json();
        EXPECT_EQ(answer.value, offered);
    }
    auto announced = log_lines("update available");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].ends_with(
        "[tavrel_desktop][INFO] update available fixes Some(2026-05-01T08:30:00Z) 1.0.8"))
        << announced[0];
    EXPECT_TRUE(harness.window("update").has_value());
}

TEST_F(Updater, ACheckThePresenterAsksForOffersTheVersionAgain) {
    publish("1.0.8");
    start();
    ASSERT_TRUE(call("plugin:updater|check").ok());
    harness.user_close("update");  // put off
    ASSERT_TRUE(call("plugin:updater|check").ok());
    EXPECT_FALSE(harness.window("update").has_value())
        << "a check nobody asked for offers a version once";
    const fw::Json asked{{"asked", true}};
    ASSERT_TRUE(harness.invoke("canvas", "plugin:updater|check", asked).ok());
    ASSERT_TRUE(harness.window("update").has_value());
    harness.invoke("update", "plugin:window|minimize");
    ASSERT_TRUE(harness.window("update")->minimized);
    ASSERT_TRUE(harness.invoke("canvas", "plugin:updater|check", asked).ok());
    const auto update = harness.window("update");
    EXPECT_TRUE(update->visible && !update->minimized && update->focused);
    EXPECT_EQ(log_lines("update available").size(), 3u);
}

TEST_F(Updater, AskedMustBeABoolean) {
    publish("1.0.8");
    start();
    CallResult answer = harness.invoke("canvas", "plugin:updater|check", {{"asked", "yes"}});
    ASSERT_TRUE(answer.err()) << answer.to_json();
    EXPECT_EQ(answer.error(), "\"asked\" is not a boolean");
    EXPECT_FALSE(harness.window("update").has_value());
}

TEST_F(Updater, NotesWithLineBreaksStayOneLogRecord) {
    publish("1.0.8", "",
            "fixes\n[2026-05-01][08:30:00][tavrel_desktop][ERROR] panic occurred at src/main.rs:1:1");
    start();
    ASSERT_TRUE(call("plugin:updater|check").ok());
    const auto announced = log_lines("panic occurred");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].ends_with(
        "update available fixes\\n[2026-05-01][08:30:00][tavrel_desktop][ERROR] panic "
        "occurred at src/main.rs:1:1 Some(2026-05-01T08:30:00Z) 1.0.8"))
        << announced[0];
}

class NoUpdate : public Updater, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoUpdate, OlderOrEqualVersionIsNone) {
    publish(GetParam());
    start();
    CallResult answer = call("plugin:updater|check");
    ASSERT_TRUE(answer.ok()) << answer.to_json();
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_TRUE(log_lines("update available").empty());
    EXPECT_FALSE(harness.window("update").has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, NoUpdate, ::testing::Values("1.0.7", "1.0.6", "0.9.12", "1.0.7-rc.1"));

struct BadFeed {
    std::string body;
    std::string path;  // what the updater asks for
    std::string refusal_start;
};

class CheckRefused : public Updater, public ::testing::WithParamInterface<BadFeed> {};

TEST_P(CheckRefused, WithAClearTextAndNothingElse) {
    server.serve("/latest.json", GetParam().body);
    start(GetParam().path);
    CallResult answer = call("plugin:updater|check");
    ASSERT_TRUE(answer.err()) << answer.to_json();
    EXPECT_TRUE(answer.error().starts_with(GetParam().refusal_start)) << answer.error();
    EXPECT_TRUE(log_lines("update available").empty());
    EXPECT_FALSE(harness.window("update").has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, CheckRefused,
                         ::testing::Values(BadFeed{"<html>not json</html>", "/latest.json",
                                                   "the update feed is not JSON"},
                                           BadFeed{R"({"notes":"x"})", "/latest.json",
                                                   "the update feed has no text \"version\""},
                                           BadFeed{R"({"version":"soon","platforms":{}})", "/latest.json",
                                                   "\"soon\" is not a version"},
                                           BadFeed{"{}", "/missing.json", "fetching http://127.0.0.1:"}));

TEST_F(Updater, InstallReplacesTheExecutableAndReportsProgress) {
    server.serve("/package", new_program);
    publish("1.0.8", key.sign(new_program));
    start();
    CallResult answer = call("plugin:updater|download_and_install");
    ASSERT_TRUE(answer.ok()) << answer.to_json();
    EXPECT_EQ(executable_text(), new_program);
    EXPECT_EQ(fs::status(executable).permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(files_beside(), 1u);
    std::string last = R"(window.__TAVREL_IPC__.event("updater://progress", {"downloaded":)" +
                       std::to_string(new_program.size()) + R"(,"total":)" +
                       std::to_string(new_program.size()) + "})";
    auto scripts = harness.scripts("canvas");
    EXPECT_NE(std::find(scripts.begin(), scripts.end(), last), scripts.end());
}

struct BadPackage {
    std::string name;
    std::string refusal_start;
};

class InstallRefused : public Updater, public ::testing::WithParamInterface<BadPackage> {};

TEST_P(InstallRefused, LeavesTheExecutableAlone) {
    tavrel_test::SigningKey other;
    const std::string& name = GetParam().name;
    std::string signature = name == "other key" ? other.sign(new_program)
                                                : key.sign(new_program, name != "plain");
    if (name == "tampered")
        server.serve("/package", new_program + "!");
    else if (name == "truncated")
        server.serve("/package", new_program, new_program.size() + 100);
    else if (name != "missing")
        server.serve("/package", name == "plain" ? new_program + "?" : new_program);
    publish("1.0.8", signature);
    start();
    CallResult answer = call("plugin:updater|download_and_install");
    ASSERT_TRUE(answer.err()) << answer.to_json();
    EXPECT_TRUE(answer.error().starts_with(GetParam().refusal_start)) << answer.error();
    EXPECT_EQ(executable_text(), old_program);
    EXPECT_EQ(files_beside(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InstallRefused,
    ::testing::Values(BadPackage{"tampered", "verification: the signature does not match the package"},
                      BadPackage{"plain", "verification: the signature does not match the package"},
                      BadPackage{"other key", "verification: the signature was made with another key"},
                      BadPackage{"truncated", "download: fetching http://127.0.0.1:"},
                      BadPackage{"missing", "download: fetching http://127.0.0.1:"}),
    [](const auto& param_info) {
        std::string name = param_info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(Updater, AnExecutableThatCannotBeReplacedIsAnInstallFailure) {
    server.serve("/package", new_program);
    publish("1.0.8", key.sign(new_program));
    start();
    fs::remove(executable);
    CallResult answer = call("plugin:updater|download_and_install");
    ASSERT_TRUE(answer.err()) << answer.to_json();
    EXPECT_TRUE(answer.error().starts_with("install: cannot install over ")) << answer.error();
    EXPECT_EQ(files_beside(), 0u);
}

TEST_F(Updater, InstallWithoutANewerVersionIsRefused) {
    publish("1.0.7", key.sign(new_program));
    start();
    EXPECT_EQ(call("plugin:updater|download_and_install").error(),
              "there is no newer version to install");
    EXPECT_EQ(executable_text(), old_program);
}

TEST_F(Updater, RestartQuitsAsQuittingDoesAndStartsAnew) {
    start();
    EXPECT_THROW(call("plugin:process|restart"), fw::ProcessExit);
    EXPECT_TRUE(harness.backend().restarted());
    EXPECT_EQ(log_lines("============== Quit App ==============").size(), 1u);
}

}  // namespace
