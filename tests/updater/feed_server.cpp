// One request per connection, answered and closed: all a fetch needs.
#include "feed_server.h"

namespace tavrel_test {

FeedServer::FeedServer()
    : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    accept();
    thread_ = std::thread([this] { io_.run(); });
}

FeedServer::~FeedServer() {
    io_.stop();
    thread_.join();
}

void FeedServer::serve(const std::string& path, const std::string& body,
                       std::optional<std::size_t> declared_length) {
    std::lock_guard lock(mutex_);
    documents_[path] = {body, declared_length.value_or(body.size())};
}

std::string FeedServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + path;
}

void FeedServer::accept() {
    acceptor_.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error) return;
        answer(socket);
        accept();
    });
}

void FeedServer::answer(asio::ip::tcp::socket& socket) {
    std::error_code error;
    asio::streambuf request;
    asio::read_until(socket, request, "\r\n\r\n", error);
    if (error) return;
    std::istream lines(&request);
    std::string method, path;
    lines >> method >> path;
    std::optional<Document> document;
    {
        std::lock_guard lock(mutex_);
        if (auto it = documents_.find(path); it != documents_.end()) document = it->second;
    }
    std::string response =
        document
            ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(document->declared_length) +
                  "\r\nConnection: close\r\n\r\n" + document->body
            : std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    asio::write(socket, asio::buffer(response), error);
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
}

}  // namespace tavrel_test
