/*
 * Paints one 32-bit frame in layers, each over the last: a gradient, then six windows, then one
 * noisy rectangle. The generator has a fixed seed and a fixed order of draws, so two calls with
 * the same size give the same bytes. Adding or moving a draw changes what is painted after it.
 */
#pragma once
// A desktop-like monitor picture for the capture benchmarks: a gradient wallpaper, a few
// windows with title bars and lines of glyph-like text, and a noisy photo. A flat colour
// would compress far better than any real desktop and measure nothing.
#include <algorithm>
#include <cstdint>
#include <random>

#include "fw/image.h"

namespace tavrel_bench {

// Both sides must be at least 4: window sizes are drawn modulo a quarter of them, which must not
// be zero.
inline fw::Image desktop_picture(uint32_t width, uint32_t height) {
    fw::Image image{width, height, width * 4, fw::PixelFormat::Bgrx8, {}};
    image.pixels.resize(std::size_t{image.stride} * height);
    std::mt19937 random(7);
    auto put = [&](uint32_t x, uint32_t y, uint32_t r, uint32_t g, uint32_t b) {
        uint8_t* p = image.pixels.data() + std::size_t{y} * image.stride + std::size_t{x} * 4;
        p[0] = static_cast<uint8_t>(b), p[1] = static_cast<uint8_t>(g), p[2] = static_cast<uint8_t>(r),
        p[3] = 255;
    };
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            put(x, y, 30 + (x ^ y) % 7, 40 + 80 * x / width, 90 + 60 * y / height);
    for (int w = 0; w < 6; ++w) {
        const uint32_t left = static_cast<uint32_t>(random() % (width / 2)),
                       top = static_cast<uint32_t>(random() % (height / 2));
        const uint32_t right = std::min(width,
                                        left + width / 3 + static_cast<uint32_t>(random() % (width / 4)));
        const uint32_t bottom = std::min(
            height, top + height / 3 + static_cast<uint32_t>(random() % (height / 4)));
        for (uint32_t y = top; y < bottom; ++y) {
            for (uint32_t x = left; x < right; ++x) {
                const bool title = y < top + 30;
                const uint32_t line = (y - top) % 18, column = (x - left) % 8;
                const uint32_t glyph = ((x - left) / 8) * 131 + (y - top) / 18 * 17;
                // Ink fills rows 5 to 13 of each 18-pixel line and pauses for 40 pixels in every
                // 300. The shift picks one bit of the hashed cell number and is at most 7 + 13 =
                // 20, inside the 32 bits.
                const bool ink = !title && line > 4 && line < 14 && (x - left) % 300 < 260 &&
                                 (((glyph * 2654435761u) >> (column + line)) & 1);
                const uint32_t shade = title ? 60 : ink ? 30 : 245;
                put(x, y, title ? 80 : shade, shade, shade);
            }
        }
    }
    for (uint32_t y = height / 2; y < height * 3 / 4; ++y) {
        for (uint32_t x = width / 2; x < width * 3 / 4; ++x) {
            const uint32_t noise = static_cast<uint32_t>(random() % 9);
            // The sums stay within a byte: red reaches at most 116 + 8 + 49 = 173, blue 96 + 99 +
            // 8 = 203.
            put(x, y, 116 + noise + x % 50, 76 + (y * 2) % 120 + noise, 96 + (x * 3 + y) % 100 + noise);
        }
    }
    return image;
}

}  // namespace tavrel_bench
