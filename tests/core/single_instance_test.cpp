// One running copy: the message, the acceptance rule, and two copies in one process.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "fw/plugins.h"
#include "fw/single_instance.h"
#include "test_app.h"

namespace fw::testing {
namespace {

namespace si = single_instance;

TEST(SingleInstanceMessage, RoundTrips) {
    auto bytes = si::encode({si::data_word, "/home/u|/usr/bin/tavrel|--x"});
    // The word 1542 is 0x0606 and is stored as four little-endian bytes, 06 06 00 00. The text has
    // 27 bytes, 0x1b, stored the same way. The explicit length 8 is needed because the literal
    // holds zero bytes, at which the string would otherwise end.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x06\x06\x00\x00\x1b\x00\x00\x00", 8));
    auto back = si::decode(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->data_word, 1542u);
    EXPECT_EQ(back->text, "/home/u|/usr/bin/tavrel|--x");
}

struct Acceptance {
    uid_t peer;
    std::string bytes;
    bool accepted;
    std::string cwd;
    std::vector<std::string> args;
};

class Accept : public ::testing::TestWithParam<Acceptance> {};

TEST_P(Accept, Table) {
    const auto& c = GetParam();
    auto launch = si::accept(c.peer, 1000, c.bytes);
    ASSERT_EQ(launch.has_value(), c.accepted);
    // A refused message has no launch to look into, so the remaining checks apply to accepted rows
    // only.
    if (!launch) return;
    EXPECT_EQ(launch->cwd, c.cwd);
    EXPECT_EQ(launch->args, c.args);
}

// Text is split at "|": the first part is the working folder, possibly empty, and the rest are
// arguments, possibly none. The refused rows change one thing each: another user id, another data
// word, a text cut to 9 of its 10 bytes, one byte too many, and input shorter than the 8-byte
// header.
INSTANTIATE_TEST_SUITE_P(
    Table, Accept,
    ::testing::Values(
        Acceptance{1000, si::encode({1542, "/w|/bin/p|a b"}), true, "/w", {"/bin/p", "a b"}},
        Acceptance{1000, si::encode({1542, "|/bin/p"}), true, "", {"/bin/p"}},
        Acceptance{1000, si::encode({1542, "/w"}), true, "/w", {}},
        Acceptance{1000, si::encode({1542, "路径|程序"}), true, "路径", {"程序"}},
        Acceptance{1001, si::encode({1542, "/w|/bin/p"}), false, "", {}},
        Acceptance{1000, si::encode({1543, "/w|/bin/p"}), false, "", {}},
        Acceptance{1000, si::encode({1542, "/w"}).substr(0, 9), false, "", {}},
        Acceptance{1000, si::encode({1542, "/w"}) + "x", false, "", {}},
        Acceptance{1000, "", false, "", {}}, Acceptance{1000, "\x06\x06", false, "", {}}));

class TwoCopies : public ::testing::Test {
protected:
    // Both callbacks capture the fixture, so it must outlive the applications built from this;
    // they are locals of the test bodies and end first. The arguments are passed in so that two
    // copies in one process can differ.
    AppBuilder builder_with_plugin(std::vector<std::string> args) {
        AppBuilder builder;
        builder.tray(TrayIcon{});
        builder.plugin(single_instance_plugin(
            [this](const AppHandle&, std::vector<std::string> a, std::string cwd) {
                received.emplace_back(std::move(cwd), std::move(a));
            },
            std::move(args)));
        builder.setup([this](AppHandle&) { ++setups; });
        return builder;
    }
    TempDir home;
    std::vector<std::pair<std::string, std::vector<std::string>>> received;
    int setups = 0;
};

TEST_F(TwoCopies, ALaterCopyHandsOverAndExitsWithZero) {
    TestApp first(home.path(), builder_with_plugin({"/usr/bin/tavrel"}));
    EXPECT_EQ(setups, 1);
    try {
        // The second copy ends inside its constructor, by an exception standing in for the process
        // exit. The FAIL below is reached only if it carried on.
        TestApp second(home.path(), builder_with_plugin({"/usr/bin/tavrel", "--flag", "x|y"}));
        FAIL() << "the second copy went on";
    } catch (const ProcessExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(setups, 1);  // the second copy ran no setup
    EXPECT_TRUE(received.empty());  // queued on the first copy's main thread, not yet run
    first.backend->run_pending();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, std::filesystem::current_path().string());
    // The argument "x|y" arrives as two, because "|" also separates the parts of the message.
    EXPECT_EQ(received[0].second, (std::vector<std::string>{"/usr/bin/tavrel", "--flag", "x", "y"}));
}

TEST_F(TwoCopies, AfterTheFirstCopyEndsANewCopyIsTheFirst) {
    { TestApp first(home.path(), builder_with_plugin({"a"})); }
    // The first copy was destroyed at the end of its scope, so this one finds nobody to hand over
    // to and runs its own setup, giving a count of 2.
    TestApp again(home.path(), builder_with_plugin({"a"}));
    EXPECT_EQ(setups, 2);
}

TEST_F(TwoCopies, ASocketLeftByACrashIsReplaced) {
    auto runtime = home.path() / "runtime";
    std::filesystem::create_directories(runtime);
    int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    auto path = (runtime / si::socket_name(test_config().identifier)).string();
    // Copies the path without a terminating zero; the zero-initialised address supplies it,
    // provided the path is shorter than sun_path.
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);  // the file stays, nobody listens: what a crash leaves
    TestApp first(home.path(), builder_with_plugin({"a"}));
    // The throw shows that the first copy is listening on the replaced socket, and the one
    // received message below shows that the hand-over worked.
    EXPECT_THROW(TestApp(home.path(), builder_with_plugin({"b"})), ProcessExit);
    first.backend->run_pending();
    EXPECT_EQ(received.size(), 1u);
}

}  // namespace
}  // namespace fw::testing
