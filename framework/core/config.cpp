// The rule for URLs that may be opened with the desktop's handler.
#include "fw/config.h"

#include <regex>

namespace fw {

bool url_allowed(const Config& config, const std::string& url) {
    if (config.url_rule.empty()) return false;
    try {
        return std::regex_search(url, std::regex(config.url_rule, std::regex::ECMAScript));
    } catch (const std::regex_error&) {
        return false;  // an unreadable rule admits nothing
    }
}

}  // namespace fw
