#pragma once
// The application's compiled-in configuration.
#include <string>

namespace fw {

struct Config {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::string update_endpoint;   ///< the feed address
    std::string update_pubkey;     ///< minisign public key, Base64
    std::string minimum_version_url;
    std::string help_url;
    std::string content_security_policy;
    std::string url_rule;          ///< ECMAScript regex an opened URL must match
    std::string tray_icon;         ///< resource name
    std::string window_icon;       ///< resource name
};

/// True when `url` may be opened with the desktop's handler.
bool url_allowed(const Config& config, const std::string& url);

}  // namespace fw
