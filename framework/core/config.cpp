// The rule for URLs that may be opened with the desktop's handler.
#include "fw/config.h"

#include <re2/re2.h>

namespace fw {

bool url_allowed(const Config& config, const std::string& url) {
    if (config.url_rule.empty()) return false;
    // RE2 matches in time linear in the URL, whatever a page sends.
    const RE2 rule(config.url_rule, RE2::Quiet);
    return rule.ok() && RE2::PartialMatch(url, rule);  // an unreadable rule admits nothing
}

}  // namespace fw
