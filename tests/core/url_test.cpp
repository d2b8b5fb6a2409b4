// The rule for URLs opened with the desktop's handler.
#include <gtest/gtest.h>

#include "test_app.h"

namespace fw::testing {
namespace {

// Passes URLs to url_allowed with the test configuration and compares the verdict, printing the
// URL on a mismatch.
struct UrlCase {
    std::string url;
    bool allowed;
};

class UrlRule : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlRule, Table) {
    EXPECT_EQ(url_allowed(test_config(), GetParam().url), GetParam().allowed) << GetParam().url;
}

// Matching is by case and from the first character, so "HTTPS" and a leading space are refused. A
// host of one letter fails where "a.b" passes. The rows of 30000 characters put long input through
// both verdicts.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlRule,
    ::testing::Values(UrlCase{"https://docs.tavrelapp.com/help?from=tavrelapp", true},
                      UrlCase{"http://a.b", true}, UrlCase{"mailto:someone@x.org", true},
                      UrlCase{"tel:12345", true}, UrlCase{"https://a", false}, UrlCase{"https://", false},
                      UrlCase{"mailto:", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{" https://example.com", false},
                      UrlCase{"HTTPS://example.com", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"https://-bad", false}, UrlCase{"", false},
                      UrlCase{"https://" + std::string(30000, 'a'), true},
                      UrlCase{"https://" + std::string(30000, '-'), false},
                      UrlCase{std::string(30000, 'h') + "ttps://a.b", false}));

// The URL is well formed, so the refusal comes from the default configuration having no rule.
TEST(UrlRule, NoRuleAdmitsNothing) {
    Config config;
    EXPECT_FALSE(url_allowed(config, "https://example.com"));
}

}  // namespace
}  // namespace fw::testing
