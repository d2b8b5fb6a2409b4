// One running copy: the message, the acceptance rule, and two copies in one process.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "fw/plugins.h"
#include "fw/single_instance.h"
#include "fw/unix_socket.h"
#include "test_app.h"

namespace fw::testing {
namespace {

namespace si = single_instance;

// Checks the handover between copies at three levels: the bytes of the message, the rule that
// accepts or refuses a peer's bytes, and real sockets between copies built in one process. Copies
// given the same home meet at the same socket; a later one hands over its arguments and leaves its
// constructor by throwing ProcessExit. The fixture's received and setups are shared by the copies
// a test builds, so they show which copy did what. The callback is queued on the first copy's main
// thread, so run_pending has to come before a look at received.
TEST(SingleInstanceMessage, RoundTrips) {
    auto bytes = si::encode({si::data_word, "/home/u|/usr/bin/tavrel|--x"});
    // The header is two 32-bit words, low byte first: 0x06 0x06 is 6 * 256 + 6 = 1542, and 0x1b is
    // 27, the bytes of the text without a terminator. The explicit 8 keeps the zero bytes, at
    // which a plain literal would end.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x06\x06\x00\x00\x1b\x00\x00\x00", 8));
    auto back = si::decode(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->data_word, 1542u);
    EXPECT_EQ(back->text, "/home/u|/usr/bin/tavrel|--x");
}

// For a refused row cwd and args are not compared, so they stay empty.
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
    // The peer's uid is held against 1000, so the row with 1001 is refused although its message is
    // well formed.
    auto launch = si::accept(c.peer, 1000, c.bytes);
    ASSERT_EQ(launch.has_value(), c.accepted);
    if (!launch) return;
    EXPECT_EQ(launch->cwd, c.cwd);
    EXPECT_EQ(launch->args, c.args);
}

// The first piece before a bar is the folder and the rest are arguments: "/w|/bin/p|a b" gives
// "/w" and two arguments, as a space does not split. A leading bar gives an empty folder, and no
// bar gives no arguments. The refused rows have another uid, another data word, 9 bytes (the
// header and one of two text bytes), a byte too many, nothing, and less than a header.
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
    // The callbacks capture this, so an application made from the builder has to end before the
    // fixture does.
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
        TestApp second(home.path(), builder_with_plugin({"/usr/bin/tavrel", "--flag", "x|y"}));
        // Reached only if the constructor returns, which would mean that two copies run side by
        // side.
        FAIL() << "the second copy went on";
    } catch (const ProcessExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(setups, 1);           // the second copy ran no setup
    EXPECT_TRUE(received.empty());  // queued on the first copy's main thread, not yet run
    first.backend->run_pending();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, std::filesystem::current_path().string());
    // The bar separates arguments and is not escaped, so the single argument "x|y" arrives as two.
    EXPECT_EQ(received[0].second, (std::vector<std::string>{"/usr/bin/tavrel", "--flag", "x", "y"}));
}

TEST_F(TwoCopies, AfterTheFirstCopyEndsANewCopyIsTheFirst) {
    { TestApp first(home.path(), builder_with_plugin({"a"})); }
    // The inner scope has ended the first copy by now; were it still listening, this constructor
    // would throw ProcessExit.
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
    // copy writes no terminator; the zeroed address supplies it, so the path has to be shorter
    // than sun_path.
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);  // the file stays, nobody listens: what a crash leaves
    TestApp first(home.path(), builder_with_plugin({"a"}));
    // The handover proves that the first copy now listens at the path the stale file held.
    EXPECT_THROW(TestApp(home.path(), builder_with_plugin({"b"})), ProcessExit);
    first.backend->run_pending();
    EXPECT_EQ(received.size(), 1u);
}

/// A client of the first copy that sends part of a message and then stays silent.
Fd silent_client(const std::filesystem::path& home) {
    auto socket = connect_unix(home / "runtime" / si::socket_name(test_config().identifier));
    if (!socket) return Fd();
    // Nine bytes are the 8-byte header and the first of 7 text bytes, so the listener is left
    // waiting for the rest.
    write_all(socket->get(), si::encode({1542, "/w|slow"}).substr(0, 9));
    return std::move(*socket);
}

TEST_F(TwoCopies, ASecondLaunchNextToSilentClientsIsServedAtOnce) {
    TestApp first(home.path(), builder_with_plugin({"a"}));
    // Holding the descriptors keeps the three connections open while the second copy connects.
    std::vector<Fd> silent;
    for (int i = 0; i < 3; ++i) silent.push_back(silent_client(home.path()));
    EXPECT_THROW(TestApp(home.path(), builder_with_plugin({"b"})), ProcessExit);
    first.backend->run_pending();  // the callback was queued before the second copy ended
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].second, std::vector<std::string>{"b"});
}

TEST_F(TwoCopies, AClientThatTricklesItsMessageIsDroppedAtItsDeadline) {
    TestApp first(home.path(), builder_with_plugin({"a"}));
    Fd client = silent_client(home.path());
    ASSERT_TRUE(client);
    bool dropped = false;
    // A byte every 200 ms never finishes the message; the listener ends it after a second.
    for (int i = 0; i < 25 && !dropped; ++i) {
        write_all(client.get(), "x");
        pollfd watched{client.get(), POLLIN, 0};
        // poll gives 0 after 200 ms of silence and 1 once the listener's close wakes it, so the
        // loop gives up after about 5 seconds.
        dropped = ::poll(&watched, 1, 200) == 1;
    }
    EXPECT_TRUE(dropped);
    char byte = 0;
    EXPECT_LE(::read(client.get(), &byte, 1), 0);  // closed without an answer
    first.backend->run_pending();
    EXPECT_TRUE(received.empty());
}

// The folder's name alone has 120 characters, more than the 108 bytes Linux has for a socket
// address.
TEST(SingleInstanceSocket, APathTooLongForAnAddressIsReachedThroughItsFolder) {
    TempDir dir;
    const auto folder = dir.path() / std::string(120, 'd');
    std::filesystem::create_directories(folder);
    const auto path = folder / "com.tavrelapp.desktop-sic";
    Fd listening = listen_unix(path);
    EXPECT_TRUE(std::filesystem::is_socket(path));
    auto client = connect_unix(path);
    ASSERT_TRUE(client.has_value());
    // connect returns once the connection is queued, so one thread can connect first and accept
    // afterwards.
    Fd served(::accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC));
    EXPECT_TRUE(write_all(client->get(), "1"));
    ::shutdown(client->get(), SHUT_WR);
    // Reading to the end needs the client's write side shut first, or this would wait for more
    // bytes.
    EXPECT_EQ(read_to_end(served.get(), 16), "1");
}

}  // namespace
}  // namespace fw::testing
