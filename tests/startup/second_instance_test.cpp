// A second launch: it exits with 0 and runs no setup; the first copy brings its settings
// window forward, or opens it; other messages are ignored.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "config/app_config.h"
#include "fw/paths.h"
#include "fw/single_instance.h"
#include "fw/unix_socket.h"
#include "main/startup.h"
#include "sim_harness.h"

namespace tavrel_desktop {
namespace {

using tavrel_test::SimHarness;

class SecondInstance : public ::testing::Test {
protected:
    SecondInstance() : app(sim.build(configure_app, on_run_event)) {}

    /// The whole program started again on the same desktop with the same home.
    std::optional<int> second_launch() {
        fw::AppBuilder builder;
        configure_app(builder);
        std::optional<int> code;
        try {
            builder.build(app_config(), std::make_unique<fw::sim::SimBackend>(sim.desktop_shared()));
        } catch (const fw::ProcessExit& exit) {
            code = exit.code;
        }
        sim.backend().install_globals();
        sim.settle();
        return code;
    }
    std::size_t started_lines() {
        std::size_t count = 0;
        for (const auto& line : sim.log()) count += line.find("启动成功") != std::string::npos;
        return count;
    }
    /// Sends raw bytes to the first copy as a later copy would; true when acknowledged.
    bool send_raw(const std::string& bytes) {
        auto path = app.path().runtime_dir() / fw::single_instance::socket_name(app_config().identifier);
        auto socket = fw::connect_unix(path);
        if (!socket) return false;
        fw::write_all(socket->get(), bytes);
        ::shutdown(socket->get(), SHUT_WR);
        auto answer = fw::read_to_end(socket->get(), 16);
        sim.settle();
        return answer && !answer->empty();
    }
    void minimize_settings() {
        app.get_window("settings")->minimize();
        sim.settle();
        ASSERT_TRUE(sim.window("settings")->minimized);
    }

    SimHarness sim;
    fw::AppHandle app;
};

TEST_F(SecondInstance, BringsTheSettingsWindowForwardAndExitsWithZero) {
    minimize_settings();
    EXPECT_EQ(second_launch(), 0);
    auto settings = sim.window("settings");
    ASSERT_TRUE(settings.has_value());
    EXPECT_FALSE(settings->minimized);
    EXPECT_TRUE(settings->visible);
    EXPECT_TRUE(settings->focused);
    EXPECT_EQ(started_lines(), 1u);  // the second copy ran no setup
    auto labels = sim.labels();
    EXPECT_EQ(labels.size(), std::set<std::string>(labels.begin(), labels.end()).size());
}

TEST_F(SecondInstance, OpensTheSettingsWindowWhenItIsClosed) {
    app.get_window("settings")->close();
    sim.settle();
    ASSERT_FALSE(sim.window("settings").has_value());
    EXPECT_EQ(second_launch(), 0);
    EXPECT_TRUE(sim.window("settings").has_value());
}

TEST_F(SecondInstance, IgnoresOtherDataWordsAndMalformedMessages) {
    minimize_settings();
    EXPECT_FALSE(send_raw(fw::single_instance::encode({1543, "/w|/bin/p"})));
    EXPECT_FALSE(send_raw("garbage"));
    EXPECT_TRUE(sim.window("settings")->minimized);
    EXPECT_TRUE(send_raw(fw::single_instance::encode({1542, "/w|/bin/p"})));
    EXPECT_FALSE(sim.window("settings")->minimized);
}

}  // namespace
}  // namespace tavrel_desktop
