// The embedded pages: which file a request path names, and the stored bytes.
#include <gtest/gtest.h>

#include <string_view>

#include "page_assets.h"
#include "web_context.h"

namespace fw::gtk {
namespace {

// Checks the lookup from request path to embedded file, the unpacking of the stored bytes and the
// MIME type picked from an extension. The tests take an entry from find_page_asset or page_assets,
// pass it to page_asset_bytes and own the GBytes that comes back, so they unref it. text_of only
// views that memory: its result must not be used after the unref.
std::string_view text_of(GBytes* bytes) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    return {data, size};
}

TEST(PageAssets, PathsWithoutExtensionNameTheSinglePage) {
    // The dot in "/a.b/c" belongs to a folder, not to the last segment, so the path still counts
    // as having no extension.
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
        // Compares addresses, not contents: the lookup must return a pointer into the table
        // itself, and two entries sharing a path would fail here.
        ASSERT_EQ(found, &asset) << asset.path;
        GBytes* bytes = page_asset_bytes(asset);
        ASSERT_NE(bytes, nullptr) << asset.path;
        EXPECT_EQ(g_bytes_get_size(bytes), asset.size) << asset.path;
        g_bytes_unref(bytes);
    }
}

TEST(PageAssets, TheSinglePageIsHtml) {
    GBytes* bytes = page_asset_bytes(*find_page_asset("/index.html"));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(text_of(bytes).find("<html"), std::string_view::npos);
    g_bytes_unref(bytes);
}

TEST(PageAssets, DamagedDataIsRefused) {
    const PageAsset& first = page_assets().front();
    // One entry ends halfway through its compressed data, the other claims one byte more than the
    // data unpacks to. Both must give null, not a partial buffer.
    const PageAsset cut_short{first.path, first.offset, first.compressed_size / 2, first.size};
    const PageAsset longer_than_stored{first.path, first.offset, first.compressed_size, first.size + 1};
    for (const PageAsset& damaged : {cut_short, longer_than_stored})
        EXPECT_EQ(page_asset_bytes(damaged), nullptr) << damaged.compressed_size << " " << damaged.size;
}

TEST(PageAssets, MissingFilesAreNotFound) {
    EXPECT_EQ(find_page_asset("/missing.js"), nullptr);
    // With the ".." resolved this would name the stored /index.html; null shows that the path is
    // matched as it stands.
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
