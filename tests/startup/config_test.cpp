// The compiled-in configuration.
#include <gtest/gtest.h>

#include "build_settings.h"
#include "config/app_config.h"

namespace tavrel_desktop {
namespace {

TEST(AppConfig, CarriesTheProgramsIdentity) {
    auto config = app_config();
    EXPECT_EQ(config.product_name, "Tavrel鼠标助手");
    EXPECT_EQ(config.version, "1.0.7");
    EXPECT_EQ(config.identifier, "com.tavrelapp.desktop");
    // Built from the configured host, so this check holds for whatever host the program is
    // compiled with.
    EXPECT_EQ(config.update_endpoint, std::string(build::update_host) + "/latest.json");
    EXPECT_EQ(config.tray_icon, "icons/icon.png");
    // The help address has to pass the configuration's own URL check; a change to either one can
    // break this.
    EXPECT_TRUE(fw::url_allowed(config, help_document_url()));
}

TEST(AppConfig, ContentSecurityPolicyHasItsFourDirectivesInOrder) {
    // The comparison is exact: order of directives and sources, spaces and separators all count,
    // so a change to the policy needs the same change here.
    std::string expected =
        "default-src 'self' 'unsafe-inline'; "
        "img-src 'self' blob: data: asset: asset://localhost https://analytics.tavrelapp.com "
        "https://oss.tavrelapp.com https://cdn-oss.tavrelapp.com https://update.tavrelapp.com "
        "https://assets.tavrelapp.com; "
        "script-src 'self' https://analytics.tavrelapp.com; "
        "connect-src 'self' asset://localhost https://update.tavrelapp.com https://api.tavrelapp.com "
        "https://oss.tavrelapp.com";
    // The expected text spells out its hosts, so a build with another analytics host skips the
    // test instead of failing it.
    if (std::string(build::analytics_host) != "https://analytics.tavrelapp.com")
        GTEST_SKIP() << "built with other host settings";
    EXPECT_EQ(content_security_policy(), expected);
    EXPECT_EQ(app_config().content_security_policy, expected);
}

TEST(AppConfig, HelpDocumentCarriesWhereItWasOpenedFrom) {
    std::string url = help_document_url();
    // Only the two ends are checked; what joins the base address to the origin parameter is left
    // open.
    EXPECT_TRUE(url.starts_with(build::help_url));
    EXPECT_TRUE(url.ends_with("from=tavrelapp"));
}

}  // namespace
}  // namespace tavrel_desktop
