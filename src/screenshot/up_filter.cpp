#include "screenshot/up_filter.h"

namespace tavrel_desktop::screenshot {
namespace {

// A pixel read or written as one word at any byte address (filtered rows start one byte
// after the filter-type byte): word-wide code over whole rows is what the compiler turns
// into vector code.
using Word = uint32_t __attribute__((__may_alias__, __aligned__(1)));

constexpr uint32_t high_bits = 0x80808080u;
constexpr uint8_t up_filter_type = 2;

// The four byte-wise differences a − b (mod 256) of two words, without borrows between
// the bytes.
uint32_t byte_difference(uint32_t a, uint32_t b) {
    return ((a | high_bits) - (b & ~high_bits)) ^ ((a ^ ~b) & high_bits);
}

// A little-endian B,G,R,X word as R,G,B with the X byte cleared.
uint32_t bgrx_to_rgb0(uint32_t word) {
    return ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
}

// The X byte of BGRX is no alpha: the file is opaque, and below the first row the
// difference of two opaque alphas is 0.
template <fw::PixelFormat Format>
void filter_first_row(const Word* __restrict row, uint32_t width, Word* __restrict out) {
    for (uint32_t x = 0; x < width; ++x) {
        out[x] = Format == fw::PixelFormat::Bgrx8 ? (bgrx_to_rgb0(row[x]) | 0xFF000000u) : row[x];
    }
}

template <fw::PixelFormat Format>
void filter_row(const Word* __restrict row, const Word* __restrict above, uint32_t width,
                Word* __restrict out) {
    for (uint32_t x = 0; x < width; ++x) {
        const uint32_t difference = byte_difference(row[x], above[x]);
        out[x] = Format == fw::PixelFormat::Bgrx8 ? bgrx_to_rgb0(difference) : difference;
    }
}

template <fw::PixelFormat Format>
void filter_band(const fw::ImageView& image, uint32_t first, uint32_t last, uint8_t* out) {
    const std::size_t row_bytes = filtered_row_bytes(image);
    const auto row_at = [&image](uint32_t y) {
        return reinterpret_cast<const Word*>(image.pixels + std::size_t{y} * image.stride);
    };
    for (uint32_t y = first; y < last; ++y) {
        uint8_t* filtered = out + (y - first) * row_bytes;
        filtered[0] = up_filter_type;
        Word* pixels = reinterpret_cast<Word*>(filtered + 1);
        if (y == 0) {
            filter_first_row<Format>(row_at(y), image.width, pixels);
        } else {
            filter_row<Format>(row_at(y), row_at(y - 1), image.width, pixels);
        }
    }
}

}  // namespace

std::size_t filtered_row_bytes(const fw::ImageView& image) { return 1 + std::size_t{image.width} * 4; }

void filter_rows(const fw::ImageView& image, uint32_t first, uint32_t last, std::span<uint8_t> out) {
    if (image.format == fw::PixelFormat::Bgrx8) {
        filter_band<fw::PixelFormat::Bgrx8>(image, first, last, out.data());
    } else {
        filter_band<fw::PixelFormat::Rgba8>(image, first, last, out.data());
    }
}

}  // namespace tavrel_desktop::screenshot
