// Later copies' messages: one poll over the listening socket and every client, each client
// dropped when its whole message has not arrived within its deadline.
#include "single_instance_listener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "fw/failure.h"
#include "fw/single_instance.h"

namespace fw {

namespace {

namespace si = single_instance;
using SteadyClock = std::chrono::steady_clock;

/// A real second launch sends its few hundred bytes at once.
constexpr auto message_deadline = std::chrono::seconds(1);
/// Clients served at once; a new one past this ends the oldest.
constexpr std::size_t max_clients = 16;

}  // namespace

struct SingleInstanceListener::Client {
    Fd fd;
    uid_t peer = 0;
    SteadyClock::time_point deadline;
    std::string bytes;
};

// The thread starts inside the initialiser list, which works because thread_ is declared last:
// every other member exists before serve() reads it.
SingleInstanceListener::SingleInstanceListener(Fd socket, std::filesystem::path path,
                                               std::weak_ptr<AppCore> core,
                                               SecondInstanceCallback callback)
    : socket_(std::move(socket)),
      wake_(::eventfd(0, EFD_CLOEXEC)),
      path_(std::move(path)),
      core_(std::move(core)),
      callback_(std::move(callback)),
      thread_([this] { serve(); }) {}

SingleInstanceListener::~SingleInstanceListener() {
    uint64_t one = 1;
    // Makes wake_ readable, which ends serve() even when poll has no timeout; the join must come
    // before the members that the thread uses are destroyed.
    [[maybe_unused]] auto woken = ::write(wake_.get(), &one, sizeof(one));
    thread_.join();
    ::unlink(path_.c_str());
}

void SingleInstanceListener::serve() {
    std::vector<Client> clients;
    std::vector<pollfd> watched;
    for (;;) {
        // Rebuilt on each pass: slot 0 is the listening socket, slot 1 the wake-up, and clients[i]
        // sits at watched[i + 2].
        watched.assign({{socket_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}});
        auto next_deadline = SteadyClock::time_point::max();
        for (const Client& client : clients) {
            watched.push_back({client.fd.get(), POLLIN, 0});
            next_deadline = std::min(next_deadline, client.deadline);
        }
        // Rounded up, so 0.4 ms left waits 1 ms instead of spinning on zero; a passed deadline is
        // clamped to 0, since a negative timeout would wait for ever, as the -1 does when no
        // client is open.
        const int timeout = clients.empty() ? -1
                                            : static_cast<int>(std::max<SteadyClock::rep>(
                                                  0, std::chrono::ceil<std::chrono::milliseconds>(
                                                         next_deadline - SteadyClock::now())
                                                         .count()));
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) return;
        if (watched[1].revents != 0) return;
        // Clients first: the vector may grow when a new one is accepted.
        std::vector<Client> open;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const bool ready = watched[i + 2].revents != 0;
            bool keep = true;
            run_guarded([&] { keep = !ready || read_from(clients[i]); });
            // The deadline counts from acceptance and is not extended by progress, so a client
            // sending a byte at a time is dropped too.
            if (keep && SteadyClock::now() < clients[i].deadline) open.push_back(std::move(clients[i]));
        }
        clients = std::move(open);
        if (watched[0].revents & POLLIN) accept_client(clients);
    }
}

void SingleInstanceListener::accept_client(std::vector<Client>& clients) {
    Fd fd(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (!fd || ::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return;
    // Clients stay in order of arrival, so the first is the oldest.
    if (clients.size() >= max_clients) clients.erase(clients.begin());
    clients.push_back({std::move(fd), peer.uid, SteadyClock::now() + message_deadline, {}});
}

bool SingleInstanceListener::read_from(Client& client) {
    char buffer[4096];
    for (;;) {
        // The socket is non-blocking: the loop drains what has arrived, and EAGAIN means the
        // client is kept for a later pass.
        const ssize_t got = ::read(client.fd.get(), buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        // End of file marks the message complete: the sender shuts down its writing side and then
        // waits for the answer.
        if (got == 0) {
            answer(client);
            return false;
        }
        client.bytes.append(buffer, static_cast<std::size_t>(got));
        if (client.bytes.size() > si::max_text_bytes + 8) return false;
    }
}

void SingleInstanceListener::answer(Client& client) {
    auto launch = si::accept(client.peer, ::getuid(), client.bytes);
    auto core = core_.lock();
    if (!launch || !core) return;
    // The closure copies what it needs and holds the core weakly, so queued work neither uses the
    // listener nor keeps the application alive.
    core->post([weak = core_, callback = callback_, launch = std::move(*launch)] {
        if (auto alive = weak.lock()) callback(AppHandle(alive), launch.args, launch.cwd);
    });
    write_all(client.fd.get(), "1");  // the callback is queued on the main thread
}

}  // namespace fw
