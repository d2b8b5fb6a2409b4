// libcurl transfers: the protocols are restricted so that a redirect cannot leave HTTPS.
#include "fw/http_fetch.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

#include "fw/failure.h"

namespace fw {

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
};

std::optional<UrlParts> split_url(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    for (auto [part, out] :
         {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host}}) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, 0) != CURLUE_OK) return std::nullopt;
        *out = text;
        curl_free(text);
    }
    return parts;
}

bool loopback(std::string host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

struct Transfer {
    std::string body;
    uint64_t max_bytes;
    const FetchProgress* progress;
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // Returning less than given ends the transfer: a server cannot fill the memory.
    if (transfer->body.size() + size * count > transfer->max_bytes) return 0;
    transfer->body.append(data, size * count);
    return size * count;
}

int on_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    const auto* progress = static_cast<Transfer*>(user)->progress;
    if (progress && *progress && now > 0)
        (*progress)(static_cast<uint64_t>(now),
                    total > 0 ? std::optional<uint64_t>(total) : std::nullopt);
    return 0;
}

void configure(CURL* curl, const std::string& url, Transfer& transfer) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    // A stalled transfer ends: under 1 byte/s for 60 s.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.max_bytes));
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

}  // namespace

bool fetch_allowed(const std::string& url) {
    auto parts = split_url(url);
    if (!parts) return false;
    return parts->scheme == "https" || (parts->scheme == "http" && loopback(parts->host));
}

std::string http_fetch(const std::string& url, uint64_t max_bytes, const FetchProgress& progress) {
    if (!fetch_allowed(url)) fail("refused to fetch " + url + ": only HTTPS is allowed");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) fail("the network library could not be started");
    Transfer transfer{{}, max_bytes, &progress};
    configure(curl.get(), url, transfer);
    CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) fail("fetching " + url + " failed: " + curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) fail("fetching " + url + " failed: the server answered " + std::to_string(status));
    return transfer.body;
}

}  // namespace fw
