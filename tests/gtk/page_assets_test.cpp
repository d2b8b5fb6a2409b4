// The embedded pages: which file a request path names, and the stored bytes.
#include <gtest/gtest.h>

#include <string>

#include "page_assets.h"
#include "web_context.h"

namespace fw::gtk {
namespace {

TEST(PageAssets, PathsWithoutExtensionNameTheSinglePage) {
    for (const char* path : {"/", "/toolbar", "/settings/hotkey", "/toolbar/more", "/a.b/c"}) {
        const PageAsset* asset = find_page_asset(path);
        ASSERT_NE(asset, nullptr) << path;
        EXPECT_EQ(asset->path, "/index.html") << path;
    }
}

TEST(PageAssets, EveryStoredFileIsFoundAndDecompresses) {
    ASSERT_FALSE(page_assets().empty());
    for (const PageAsset& asset : page_assets()) {
        const PageAsset* found = find_page_asset(asset.path);
        ASSERT_EQ(found, &asset) << asset.path;
        const auto bytes = page_asset_bytes(asset);
        ASSERT_TRUE(bytes) << asset.path;
        EXPECT_EQ(bytes->size(), asset.size) << asset.path;
    }
}

TEST(PageAssets, TheSinglePageIsHtml) {
    const auto bytes = page_asset_bytes(*find_page_asset("/index.html"));
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find("<html"), std::string::npos);
}

TEST(PageAssets, MissingFilesAreNotFound) {
    EXPECT_EQ(find_page_asset("/missing.js"), nullptr);
    EXPECT_EQ(find_page_asset("/assets/../index.html"), nullptr);
}

TEST(MimeTypes, ByExtensionIgnoringCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"/index.html", "text/html"}, {"/a/main-1.js", "text/javascript"},
        {"/x.css", "text/css"},       {"/f.woff2", "font/woff2"},
        {"/SKIN.PNG", "image/png"},   {"/p.jpeg", "image/jpeg"},
        {"/i.svg", "image/svg+xml"},  {"/t/zh.json", "application/json"},
        {"/s.mp3", "audio/mpeg"},     {"/no_extension", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) EXPECT_STREQ(mime_type_for(path), type) << path;
}

}  // namespace
}  // namespace fw::gtk
