#pragma once
// Fetching a document over HTTPS (plain HTTP only from loopback addresses) with libcurl.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace fw {

/// Called as the body arrives: bytes so far, and the total when the server told it.
using FetchProgress = std::function<void(uint64_t downloaded, std::optional<uint64_t> total)>;

/// True when `url` may be fetched: https, or http to 127.0.0.0/8 or ::1.
bool fetch_allowed(const std::string& url);

/// The body of `url`, at most `max_bytes` long. A Failure when the address is refused, the
/// transfer fails, ends early or grows too long, or the server answers other than 200.
std::string http_fetch(const std::string& url, uint64_t max_bytes, const FetchProgress& progress = {});

}  // namespace fw
