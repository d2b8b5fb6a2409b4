#pragma once
// Small owned file descriptors and Unix stream sockets, for the single-instance facility.
#include <filesystem>
#include <optional>
#include <string>

namespace fw {

/// An owned file descriptor, closed when dropped.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    int release() noexcept;

private:
    int fd_ = -1;
};

/// A connected socket, or none with errno set (ECONNREFUSED, ENOENT...).
std::optional<Fd> connect_unix(const std::filesystem::path& path);
/// A listening socket at `path`. A socket file left by a crashed copy (nobody answers
/// there) is removed and bound again. Failure otherwise.
Fd listen_unix(const std::filesystem::path& path);
/// Everything the peer sends until it shuts down its side; none past `limit` bytes or on
/// an error (including the receive timeout).
std::optional<std::string> read_to_end(int fd, std::size_t limit);
bool write_all(int fd, const std::string& bytes);
/// Blocking reads on `fd` give up after `seconds`.
void set_receive_timeout(int fd, int seconds);

}  // namespace fw
