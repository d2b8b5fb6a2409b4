#include "screenshot/up_filter.h"

#include <cstring>

namespace tavrel_desktop::screenshot {
namespace {

constexpr uint32_t high_bits = 0x80808080u;
constexpr uint8_t up_filter_type = 2;

uint32_t load(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void store(uint8_t* bytes, uint32_t word) { std::memcpy(bytes, &word, sizeof word); }

// The four byte-wise differences a − b (mod 256) of two words, without borrows between
// the bytes: plain word arithmetic, which the compiler turns into vector code.
uint32_t byte_difference(uint32_t a, uint32_t b) {
    return ((a | high_bits) - (b & ~high_bits)) ^ ((a ^ ~b) & high_bits);
}

// A little-endian B,G,R,X word as R,G,B with the X byte cleared.
uint32_t bgrx_to_rgb0(uint32_t word) {
    return ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
}

// One row; `above` is null for the first image row.
template <fw::PixelFormat Format>
void filter_row(const uint8_t* __restrict row, const uint8_t* __restrict above, uint32_t width,
                uint8_t* __restrict out) {
    out[0] = up_filter_type;
    uint8_t* pixels = out + 1;
    for (uint32_t x = 0; x < width; ++x) {
        const uint32_t word = load(row + 4 * x);
        const uint32_t previous = above ? load(above + 4 * x) : 0;
        uint32_t value = byte_difference(word, previous);
        if constexpr (Format == fw::PixelFormat::Bgrx8) {
            // The X byte is no alpha: the file's alpha is opaque, so its difference is 0
            // below the first row.
            value = bgrx_to_rgb0(value) | (above ? 0u : 0xFF000000u);
        }
        store(pixels + 4 * x, value);
    }
}

template <fw::PixelFormat Format>
void filter_band(const fw::Image& image, uint32_t first, uint32_t last, uint8_t* out) {
    const std::size_t row_bytes = filtered_row_bytes(image);
    for (uint32_t y = first; y < last; ++y) {
        const uint8_t* row = image.pixels.data() + std::size_t{y} * image.stride;
        const uint8_t* above = y == 0 ? nullptr : row - image.stride;
        filter_row<Format>(row, above, image.width, out + (y - first) * row_bytes);
    }
}

}  // namespace

std::size_t filtered_row_bytes(const fw::Image& image) {
    return 1 + std::size_t{image.width} * 4;
}

void filter_rows(const fw::Image& image, uint32_t first, uint32_t last, std::span<uint8_t> out) {
    if (image.format == fw::PixelFormat::Bgrx8) {
        filter_band<fw::PixelFormat::Bgrx8>(image, first, last, out.data());
    } else {
        filter_band<fw::PixelFormat::Rgba8>(image, first, last, out.data());
    }
}

}  // namespace tavrel_desktop::screenshot
