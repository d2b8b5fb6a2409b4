// The feed's reading, the order of versions and the addresses a fetch may use.
#include <gtest/gtest.h>

#include "feed_server.h"
#include "fw/failure.h"
#include "fw/http_fetch.h"
#include "fw/update_feed.h"

namespace {

struct FeedCase {
    std::string text;
    std::string refusal;  // empty: accepted
};

class Feed : public ::testing::TestWithParam<FeedCase> {};

TEST_P(Feed, IsReadOrRefusedClearly) {
    try {
        fw::Release release = fw::parse_feed(GetParam().text);
        EXPECT_EQ(GetParam().refusal, "");
        EXPECT_EQ(release.url, "https://x/p");
        EXPECT_EQ(release.signature, "c2ln");
    } catch (const fw::Failure& failure) {
        EXPECT_EQ(failure.what(), GetParam().refusal);
    }
}

/// Arrays nested `depth` deep: about 2 bytes a level.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

const std::string platforms = R"("platforms":{"linux-x86_64":{"url":"https://x/p","signature":"c2ln"}})";

INSTANTIATE_TEST_SUITE_P(
    Table, Feed,
    ::testing::Values(FeedCase{R"({"version":"1.0.8","notes":"n","pub_date":"2026-05-01T08:30:00Z",)" +
                                   platforms + "}",
                               ""},
                      FeedCase{R"({"version":"1.0.8",)" + platforms + "}", ""},
                      FeedCase{"<html>", "the update feed is not JSON"},
                      FeedCase{"[1]", "the update feed is not a JSON object"},
                      FeedCase{nested(60000), "the update feed is not JSON"},
                      FeedCase{R"({"version":"1.0.8","notes":)" + nested(60000) + "," + platforms + "}",
                               "the update feed is not JSON"},
                      FeedCase{"{" + platforms + "}", "the update feed has no text \"version\""},
                      FeedCase{R"({"version":"1.0",)" + platforms + "}", "\"1.0\" is not a version"},
                      FeedCase{R"({"version":"1.0.8","notes":3,)" + platforms + "}",
                               "the update feed has no text \"notes\""},
                      FeedCase{R"({"version":"1.0.8","platforms":{}})",
                               "the update feed offers nothing for linux-x86_64"},
                      FeedCase{R"({"version":"1.0.8","platforms":{"linux-x86_64":{"url":"u"}}})",
                               "the update feed has no text \"signature\" for linux-x86_64"}));

TEST(Feed, KeepsNotesAndOptionalDate) {
    auto dated = fw::parse_feed(
        R"({"version":"1.0.8","notes":"fixes","pub_date":"2026-05-01T08:30:00Z",)" + platforms + "}");
    EXPECT_EQ(dated.notes, "fixes");
    EXPECT_EQ(dated.date, "2026-05-01T08:30:00Z");
    EXPECT_EQ(fw::parse_feed(R"({"version":"1.0.8",)" + platforms + "}").date, std::nullopt);
}

struct VersionCase {
    std::string candidate;
    std::string running;
    bool newer;
};

class Versions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Versions, CompareBySemanticVersioning) {
    EXPECT_EQ(fw::version_newer(GetParam().candidate, GetParam().running), GetParam().newer)
        << GetParam().candidate << " vs " << GetParam().running;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Versions,
    ::testing::Values(
        VersionCase{"1.0.8", "1.0.7", true}, VersionCase{"1.0.7", "1.0.7", false},
        VersionCase{"1.0.6", "1.0.7", false}, VersionCase{"1.0.10", "1.0.9", true},
        VersionCase{"2.0.0", "1.99.99", true}, VersionCase{"1.1.0-beta", "1.1.0", false},
        VersionCase{"1.1.0", "1.1.0-beta", true}, VersionCase{"1.1.0-alpha.10", "1.1.0-alpha.2", true},
        VersionCase{"1.1.0-alpha", "1.1.0-alpha.1", false},
        VersionCase{"1.1.0-beta", "1.1.0-alpha.9", true}, VersionCase{"1.1.0-1", "1.1.0-a", false},
        VersionCase{"1.0.8+build.5", "1.0.7", true}, VersionCase{"v1.0.8", "1.0.7", true},
        VersionCase{"1.0.7-" + std::string(30000, 'a'), "1.0.7-" + std::string(29999, 'a'), true},
        VersionCase{"1.0.7-" + std::string(15000, 'a') + "." + std::string(15000, '1'), "1.0.7", false}));

TEST(Versions, RefusesWhatIsNoVersion) {
    for (const std::string& bad : std::vector<std::string>{"", "1", "1.0", "01.0.0", "1.0.0-", "a.b.c",
                                                           "1.0.0.0", "1.0.0-" + std::string(30000, '!')})
        EXPECT_THROW(fw::version_newer(bad, "1.0.7"), fw::Failure) << bad.substr(0, 40);
}

TEST(Fetch, AllowsHttpsAndPlainHttpOnlyToLoopback) {
    for (const char* url : {"https://update.example.com/latest.json", "http://127.0.0.1:8080/x",
                            "http://127.8.9.10/x", "http://[::1]:99/x"})
        EXPECT_TRUE(fw::fetch_allowed(url)) << url;
    for (const char* url : {"http://update.example.com/latest.json", "http://localhost/x",
                            "http://128.0.0.1/x", "ftp://127.0.0.1/x", "file:///etc/passwd", "not a url"})
        EXPECT_FALSE(fw::fetch_allowed(url)) << url;
}

TEST(Fetch, RefusesPlainHttpElsewhereWithoutConnecting) {
    EXPECT_THROW(fw::http_fetch("http://192.0.2.1/latest.json", 100), fw::Failure);
}

TEST(Fetch, EndsADocumentLongerThanAllowed) {
    tavrel_test::FeedServer server;
    server.serve("/big", std::string(1000, 'x'));
    EXPECT_EQ(fw::http_fetch(server.url("/big"), 1000).size(), 1000u);
    EXPECT_THROW(fw::http_fetch(server.url("/big"), 999), fw::Failure);
}

}  // namespace
