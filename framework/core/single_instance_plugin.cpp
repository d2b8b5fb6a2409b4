// One running copy per user: the first copy holds a lock file and listens on a Unix
// socket; a later copy sends it one message and exits. Everything belongs to the plugin
// object (no process-wide state), so two copies can run in one process on the sim.
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

#include "fw/app_core.h"
#include "fw/clock.h"
#include "fw/paths.h"
#include "fw/plugins.h"
#include "fw/single_instance.h"
#include "fw/unix_socket.h"

namespace fw {

namespace {

namespace si = single_instance;

constexpr int peer_timeout_seconds = 5;
constexpr int connect_attempts = 25;

/// Serves later copies' messages on a thread of its own (not counted as activity: it
/// waits for other processes, not for the framework).
class Listener {
public:
    Listener(Fd socket, std::filesystem::path path, std::weak_ptr<AppCore> core,
             SecondInstanceCallback callback)
        : socket_(std::move(socket)), wake_(::eventfd(0, EFD_CLOEXEC)), path_(std::move(path)),
          core_(std::move(core)), callback_(std::move(callback)), thread_([this] { serve(); }) {}
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() {
        uint64_t one = 1;
        [[maybe_unused]] auto woken = ::write(wake_.get(), &one, sizeof(one));
        thread_.join();
        ::unlink(path_.c_str());
    }

private:
    void serve() {
        pollfd watched[2] = {{socket_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
        for (;;) {
            if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
            if (watched[1].revents != 0) return;
            if (watched[0].revents & POLLIN) {
                Fd client(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
                if (client) run_guarded([&] { answer(client.get()); });
            }
        }
    }

    void answer(int client) {
        ucred peer{};
        socklen_t size = sizeof(peer);
        if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return;
        set_receive_timeout(client, peer_timeout_seconds);
        auto bytes = read_to_end(client, si::max_text_bytes + 8);
        if (!bytes) return;
        auto launch = si::accept(peer.uid, ::getuid(), *bytes);
        auto core = core_.lock();
        if (!launch || !core) return;
        core->post([weak = core_, callback = callback_, launch = std::move(*launch)] {
            if (auto alive = weak.lock()) callback(AppHandle(alive), launch.args, launch.cwd);
        });
        write_all(client, "1");  // the callback is queued on the main thread
    }

    Fd socket_;
    Fd wake_;
    std::filesystem::path path_;
    std::weak_ptr<AppCore> core_;
    SecondInstanceCallback callback_;
    std::thread thread_;
};

std::vector<std::string> own_arguments() {
    Fd file(::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC));
    std::string all = file ? read_to_end(file.get(), si::max_text_bytes).value_or("") : "";
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < all.size()) {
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
            listener_ = std::make_unique<Listener>(listen_unix(socket_path), socket_path,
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
    std::unique_ptr<Listener> listener_;
};

}  // namespace

std::unique_ptr<Plugin> single_instance_plugin(SecondInstanceCallback callback,
                                               std::vector<std::string> args) {
    return std::make_unique<SingleInstancePlugin>(std::move(callback), std::move(args));
}

}  // namespace fw
