#pragma once
// The pages' files compiled into the executable, each stored brotli-compressed.
#include <cstddef>
#include <span>
#include <string_view>

#include <glib.h>

namespace fw::gtk {

struct PageAsset {
    std::string_view path;  ///< "/index.html", "/assets/main-1a2b.js"
    std::size_t offset;     ///< into the blob of compressed files
    std::size_t compressed_size;
    std::size_t size;
};

/// Every embedded file, sorted by path (generated at build time).
std::span<const PageAsset> page_assets();
/// The compressed bytes of every file, one after another (generated at build time).
const unsigned char* page_blob();

/// The file for a request path; paths without a file extension name the single page.
const PageAsset* find_page_asset(std::string_view request_path);
/// The file's bytes, decompressed into the buffer a response can hand on as it is (the
/// caller owns the reference); null when the stored data is damaged.
GBytes* page_asset_bytes(const PageAsset& asset);

}  // namespace fw::gtk
