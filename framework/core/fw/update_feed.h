#pragma once
// The update feed (JSON) and the ordering of versions (semantic versioning).
#include <optional>
#include <string>

namespace fw {

/// One release as the feed offers it for this platform.
struct Release {
    std::string version;
    std::string notes;
    std::optional<std::string> date;
    std::string url;        ///< the package
    std::string signature;  ///< the package's minisign signature file, Base64
};

/// The platform key of this build in the feed's "platforms".
inline constexpr const char* update_platform = "linux-x86_64";

/// Reads the feed's text. A Failure says what is missing or malformed.
Release parse_feed(const std::string& text);

/// True when `candidate` is a later version than `running`. A Failure when either is not
/// a semantic version.
bool version_newer(const std::string& candidate, const std::string& running);

}  // namespace fw
