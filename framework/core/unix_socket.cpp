// Unix stream sockets for the single-instance facility.
#include "fw/unix_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fw/failure.h"

namespace fw {

namespace {

/// The address of `path`. A path too long for an address (a deep home folder) is reached
/// through its folder, which `folder` then holds open: /proc/self/fd/N/name.
sockaddr_un address_of(const std::filesystem::path& path, Fd& folder) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string text = path.native();
    // The comparison keeps a byte for the terminating null: where sun_path has 108 bytes, as on
    // Linux, 107 characters fit and 108 go through the folder.
    if (text.size() >= sizeof(address.sun_path)) {
        // The address names this descriptor by number, so the caller must keep folder open until
        // its bind or connect is done.
        folder = Fd(::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder) fail("cannot open the folder of " + path.string() + ": " + std::strerror(errno));
        text = "/proc/self/fd/" + std::to_string(folder.get()) + "/" + path.filename().string();
    }
    // The short form can still be too long when the file name itself is.
    if (text.size() >= sizeof(address.sun_path)) fail("the socket path is too long: " + path.string());
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

Fd new_socket() {
    Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) fail(std::string("cannot create a socket: ") + std::strerror(errno));
    return socket;
}

bool bind_and_listen(int fd, const sockaddr_un& address) {
    // The caller reads errno after a false result, so nothing may run between the failing call and
    // the return.
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
           ::listen(fd, 8) == 0;
}

}  // namespace

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        // release() leaves other at -1, so just one object closes the descriptor.
        fd_ = other.release();
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

int Fd::release() noexcept {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

std::optional<Fd> connect_unix(const std::filesystem::path& path) {
    Fd folder;
    sockaddr_un address = address_of(path, folder);
    Fd socket = new_socket();
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return std::nullopt;
    return socket;
}

Fd listen_unix(const std::filesystem::path& path) {
    Fd folder;
    sockaddr_un address = address_of(path, folder);
    Fd socket = new_socket();
    if (bind_and_listen(socket.get(), address)) return socket;
    if (errno != EADDRINUSE) fail("cannot listen at " + path.string() + ": " + std::strerror(errno));
    // The address is taken: a successful connection proves a live listener, while ECONNREFUSED
    // means a socket file with nobody behind it, which is the one case where the file is removed
    // and the bind tried again.
    if (connect_unix(path)) fail("another copy listens at " + path.string());
    if (errno != ECONNREFUSED) fail("cannot reach " + path.string() + ": " + std::strerror(errno));
    ::unlink(path.c_str());  // left by a copy that crashed
    if (!bind_and_listen(socket.get(), address))
        fail("cannot listen at " + path.string() + ": " + std::strerror(errno));
    return socket;
}

std::optional<std::string> read_to_end(int fd, std::size_t limit) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Exactly limit bytes are accepted; one more gives no result, as does a read error or a
        // receive timeout.
        if (bytes.size() > limit) return std::nullopt;
    }
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // A short send goes on from sent. MSG_NOSIGNAL turns a closed peer into a false result
        // where SIGPIPE would otherwise end the process.
        ssize_t put = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        sent += static_cast<std::size_t>(put);
    }
    return true;
}

void set_receive_timeout(int fd, int seconds) {
    timeval timeout{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
}

}  // namespace fw
