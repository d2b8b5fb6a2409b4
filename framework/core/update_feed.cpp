// The feed: {"version","notes","pub_date","platforms":{PLATFORM:{"url","signature"}}}.
#include "fw/update_feed.h"

#include <nlohmann/json.hpp>

#include <re2/re2.h>

#include <compare>
#include <cstdint>
#include <vector>

#include "fw/failure.h"
#include "fw/json_text.h"

namespace fw {

namespace {

using json = nlohmann::ordered_json;

std::string text_member(const json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        fail("the update feed has no text \"" + std::string(name) + "\"" + where);
    return it->get<std::string>();
}

struct SemVer {
    std::vector<uint64_t> core;           // major, minor, patch
    std::vector<std::string> prerelease;  // empty: a release
};

// Accepts the whole text or fails. "v1.4.0-beta.2+7" gives core {1, 4, 0} and prerelease {"beta",
// "2"}; the part after + is matched but not kept, so it does not affect the order.
SemVer parse_version(const std::string& text) {
    // RE2 matches in time linear in the text, whatever a feed holds.
    static const RE2 pattern(
        R"(v?(0|[1-9]\d{0,18})\.(0|[1-9]\d{0,18})\.(0|[1-9]\d{0,18})(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+[0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*)?)");
    std::string major, minor, patch, pre;
    if (!RE2::FullMatch(text, pattern, &major, &minor, &patch, &pre))
        fail("\"" + text + "\" is not a version");
    SemVer version;
    // The pattern allows at most 19 digits, and 9999999999999999999 still fits in 64 bits, so
    // stoull cannot overflow.
    for (const std::string* number : {&major, &minor, &patch})
        version.core.push_back(std::stoull(*number));
    for (std::size_t start = 0; !pre.empty() && start <= pre.size();) {
        std::size_t dot = pre.find('.', start);
        // With no dot left the last identifier runs to the end, and start becomes size + 1, which
        // ends the loop.
        if (dot == std::string::npos) dot = pre.size();
        version.prerelease.push_back(pre.substr(start, dot - start));
        start = dot + 1;
    }
    return version;
}

bool numeric(const std::string& id) { return id.find_first_not_of("0123456789") == std::string::npos; }

/// Pre-release identifiers: numbers by value, below texts, which compare as text.
std::strong_ordering compare_identifier(const std::string& a, const std::string& b) {
    if (numeric(a) && numeric(b)) {
        // Without leading zeros, fewer digits mean a smaller number, so 9 comes before 10;
        // comparing lengths and then text avoids a conversion that could overflow, as identifiers
        // have no length limit.
        if (a.size() != b.size()) return a.size() <=> b.size();
        return a <=> b;
    }
    if (numeric(a) != numeric(b))
        return numeric(a) ? std::strong_ordering::less : std::strong_ordering::greater;
    return a <=> b;
}

std::strong_ordering compare(const SemVer& a, const SemVer& b) {
    if (auto order = a.core <=> b.core; order != 0) return order;
    // A release is later than any of its pre-releases.
    if (a.prerelease.empty() != b.prerelease.empty())
        return a.prerelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
    for (std::size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i)
        if (auto order = compare_identifier(a.prerelease[i], b.prerelease[i]); order != 0) return order;
    // The shared identifiers are equal here, so the longer list is later: 1.0.0-beta comes before
    // 1.0.0-beta.1.
    return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace

Release parse_feed(const std::string& text) {
    auto read = parse_json(text);
    if (!read) fail("the update feed is not JSON");
    const json& feed = *read;
    if (!feed.is_object()) fail("the update feed is not a JSON object");
    Release release;
    release.version = text_member(feed, "version", "");
    // Called for its failure alone: a malformed version is refused before the feed's other members
    // are read.
    parse_version(release.version);
    // Missing notes become an empty text, but a null is refused; pub_date may be missing or null.
    release.notes = feed.contains("notes") ? text_member(feed, "notes", "") : std::string();
    if (feed.contains("pub_date") && !feed["pub_date"].is_null())
        release.date = text_member(feed, "pub_date", "");
    // Each level is checked before it is indexed, because operator[] on a const JSON object
    // requires the key to exist.
    auto platforms = feed.find("platforms");
    if (platforms == feed.end() || !platforms->is_object() || !platforms->contains(update_platform) ||
        !(*platforms)[update_platform].is_object())
        fail(std::string("the update feed offers nothing for ") + update_platform);
    const json& entry = (*platforms)[update_platform];
    std::string where = std::string(" for ") + update_platform;
    release.url = text_member(entry, "url", where);
    release.signature = text_member(entry, "signature", where);
    return release;
}

// Equal versions are not newer, and 1.10.0 beats 1.9.0 because the parts compare as numbers. Fails
// if either text is not a version.
bool version_newer(const std::string& candidate, const std::string& running) {
    return compare(parse_version(candidate), parse_version(running)) > 0;
}

}  // namespace fw
