#pragma once
// The application's compiled-in configuration.
#include <string>
#include <vector>

namespace fw {

struct Config {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::string update_endpoint;  ///< the feed address
    std::string update_pubkey;    ///< minisign public key, Base64
    std::string minimum_version_url;
    std::string help_url;
    std::string content_security_policy;
    std::string url_rule;  ///< RE2 pattern an opened URL must match
    /// What the local-file scheme serves, relative to the local data folder (see
    /// LocalFileScope); empty: nothing.
    std::vector<std::string> asset_scope;
    std::string tray_icon;    ///< resource name
    std::string window_icon;  ///< resource name
};

/// True when `url` may be opened with the desktop's handler.
bool url_allowed(const Config& config, const std::string& url);

}  // namespace fw
