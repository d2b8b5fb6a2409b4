#pragma once
// A tiny HTTP server on 127.0.0.1 serving fixed documents, on a thread of its own.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <asio.hpp>

namespace tavrel_test {

class FeedServer {
public:
    FeedServer();
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    /// Serves `body` at `path`; `declared_length` (when given) is the length announced,
    /// so a larger one makes a truncated download.
    void serve(const std::string& path, const std::string& body,
               std::optional<std::size_t> declared_length = std::nullopt);
    std::string url(const std::string& path) const;

private:
    struct Document {
        std::string body;
        std::size_t declared_length;
    };
    void accept();
    void answer(asio::ip::tcp::socket& socket);

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::mutex mutex_;
    std::map<std::string, Document> documents_;
    std::thread thread_;
};

}  // namespace tavrel_test
