#include "page_assets.h"

#include <algorithm>

#include <brotli/decode.h>

namespace fw::gtk {
namespace {

// Only the last segment counts: "/v1.2/settings" has no extension.
bool has_extension(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return last.find('.') != std::string_view::npos;
}

}  // namespace

// The search relies on the table being sorted by path. A missing file with an extension gives
// null, not the page.
const PageAsset* find_page_asset(std::string_view request_path) {
    const std::string_view path = has_extension(request_path) ? request_path : "/index.html";
    const auto assets = page_assets();
    const auto it = std::lower_bound(assets.begin(), assets.end(), path,
                                     [](const PageAsset& a, std::string_view p) { return a.path < p; });
    return it != assets.end() && it->path == path ? &*it : nullptr;
}

GBytes* page_asset_bytes(const PageAsset& asset) {
    auto* out = static_cast<uint8_t*>(g_malloc(asset.size));
    std::size_t decoded = asset.size;
    const auto result = BrotliDecoderDecompress(asset.compressed_size, page_blob() + asset.offset,
                                                &decoded, out);
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != asset.size) {
        g_free(out);
        return nullptr;
    }
    return g_bytes_new_take(out, asset.size);
}

}  // namespace fw::gtk
