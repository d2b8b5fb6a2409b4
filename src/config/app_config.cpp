// The compiled-in configuration, and the first-start flag.
#include "config/app_config.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "build_settings.h"
#include "fw/plugins.h"

namespace tavrel_desktop {

namespace {

/// The framework's host for local files (the asset scheme of the page bridge).
constexpr const char* local_asset_host = "asset://localhost";

// Splits on whitespace of any length, so leading, trailing and repeated blanks yield no empty
// words; blank text gives an empty list.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Joins the name and its sources with single spaces, without a closing semicolon; the caller puts
// "; " between directives.
std::string directive(const std::string& name, const std::vector<std::string>& sources) {
    std::string text = name;
    for (const auto& source : sources) text += " " + source;
    return text;
}

}  // namespace

std::string content_security_policy() {
    auto storage = words(build::storage_hosts);
    storage.resize(std::max<std::size_t>(storage.size(), 2));
    return directive("default-src", {"'self'", "'unsafe-inline'"}) + "; " +
           directive("img-src",
                     {"'self'", "blob:", "data:", "asset:", local_asset_host, build::analytics_host,
                      storage[0], storage[1], build::update_host, build::asset_host}) +
           "; " + directive("script-src", {"'self'", build::analytics_host}) + "; " +
           directive("connect-src",
                     {"'self'", local_asset_host, build::update_host, build::service_host, storage[0]});
}

std::string help_document_url() {
    std::string url = build::help_url;
    // An address ending in help?lang=en gains &from=tavrelapp, while one without a question mark
    // gains ?from=tavrelapp.
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "from=tavrelapp";
}

fw::Config app_config() {
    fw::Config config;
    config.product_name = build::product_name;
    config.version = build::version;
    config.identifier = build::identifier;
    config.update_endpoint = std::string(build::update_host) + "/latest.json";
    config.update_pubkey = build::update_pubkey;
    config.minimum_version_url = build::minimum_version_url;
    config.help_url = build::help_url;
    config.content_security_policy = content_security_policy();
    config.url_rule = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";
    // The pages see only the capture file and the imported skins, not the data folder,
    // which also holds the web views' storage.
    config.asset_scope = {"screenshot.png", "skins/"};
    config.tray_icon = "icons/icon.png";
    config.window_icon = "icons/32x32.png";
    return config;
}

bool check_first_start(const fw::AppHandle& app) {
    fw::JsonStore store = fw::bind_store(app, "config.json");
    store.load();  // no file, an unreadable one or no JSON object: the store stays empty
    // The key's presence is what counts; its stored value is not read.
    if (store.has("is_first_start")) return false;
    store.set("is_first_start", false);
    store.save();
    return true;
}

}  // namespace tavrel_desktop
