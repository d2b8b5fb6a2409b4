// One running copy per user: the first copy holds a lock file and listens on a Unix
// socket; a later copy sends it one message and exits. Everything belongs to the plugin
// object (no process-wide state), so two copies can run in one process on the sim.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include "fw/app_core.h"
#include "fw/clock.h"
#include "fw/paths.h"
#include "fw/plugins.h"
#include "fw/single_instance.h"
#include "fw/unix_socket.h"
#include "single_instance_listener.h"

namespace fw {

namespace {

namespace si = single_instance;

// Lets one copy of the application run per runtime folder and identifier, and passes later
// launches on to it. start tries a lock without waiting: the winner keeps it and creates a
// Listener, another copy sends its folder and arguments over the socket and exits. The Listener's
// thread checks each message, posts the callback to the core and answers with one byte. The kernel
// drops the lock when its descriptor closes, even after a crash, so a leftover lock file blocks
// nobody.
constexpr int peer_timeout_seconds = 5;
// With the 20 ms pause after each failed try, 25 attempts wait about half a second in all.
constexpr int connect_attempts = 25;

std::vector<std::string> own_arguments() {
    Fd file(::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC));
    std::string all = file ? read_to_end(file.get(), si::max_text_bytes).value_or("") : "";
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < all.size()) {
        // Each argument ends with a zero byte: "app", zero, "--x", zero gives "app" and "--x". Two
        // zeros in a row keep an empty argument.
        auto end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

std::string working_folder() {
    std::error_code error;
    auto cwd = std::filesystem::current_path(error);
    // An unknown folder is sent as empty text, so the launch itself still gets through.
    return error ? std::string() : cwd.string();
}

/// A running copy holds the lock; it may not be listening yet for a moment.
Fd connect_to_first_copy(Clock& clock, const std::filesystem::path& path) {
    for (int attempt = 0; attempt < connect_attempts; ++attempt) {
        if (auto socket = connect_unix(path)) return std::move(*socket);
        clock.sleep_for(std::chrono::milliseconds(20));
    }
    fail("the running copy does not answer at " + path.string());
}

class SingleInstancePlugin : public Plugin {
public:
    SingleInstancePlugin(SecondInstanceCallback callback, std::vector<std::string> args)
        : callback_(std::move(callback)), args_(std::move(args)) {}
    std::string name() const override { return "single-instance"; }

    void start(AppHandle& app) override {
        auto folder = app.path().runtime_dir();
        const auto& identifier = app.config().identifier;
        auto lock_path = folder / si::lock_name(identifier);
        lock_ = Fd(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!lock_) fail("cannot open the lock file " + lock_path.string());
        auto socket_path = folder / si::socket_name(identifier);
        if (::flock(lock_.get(), LOCK_EX | LOCK_NB) == 0) {
            listener_ = std::make_unique<SingleInstanceListener>(listen_unix(socket_path), socket_path,
                                                                 app.core(), callback_);
            return;
        }
        hand_over(app.clock(), socket_path);
        app.cleanup_before_exit();
        app.exit(0);
    }

private:
    void hand_over(Clock& clock, const std::filesystem::path& socket_path) {
        Fd socket = connect_to_first_copy(clock, socket_path);
        auto args = args_.empty() ? own_arguments() : args_;
        std::string text = si::join_launch(working_folder(), args);
        if (!write_all(socket.get(), si::encode({si::data_word, text}))) return;
        ::shutdown(socket.get(), SHUT_WR);
        set_receive_timeout(socket.get(), peer_timeout_seconds);
        WaitScope waiting;
        read_to_end(socket.get(), 16);  // the acknowledgement, or the peer's silence
    }

    SecondInstanceCallback callback_;
    std::vector<std::string> args_;
    Fd lock_;
    std::unique_ptr<SingleInstanceListener> listener_;
};

}  // namespace

std::unique_ptr<Plugin> single_instance_plugin(SecondInstanceCallback callback,
                                               std::vector<std::string> args) {
    return std::make_unique<SingleInstancePlugin>(std::move(callback), std::move(args));
}

}  // namespace fw
