#pragma once
// A picture in memory, as captured.
#include <cstddef>
#include <cstdint>

#include "fw/picture_memory.h"

namespace fw {

enum class PixelFormat { Rgba8, Bgrx8 };

struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stride = 0;  ///< bytes per row
    PixelFormat format = PixelFormat::Rgba8;
    PictureBytes pixels;
};

/// A picture's pixels where they are (an Image's, or the memory a capture was read into),
/// borrowed while its owner keeps them.
struct ImageView {
    ImageView() = default;
    ImageView(uint32_t w, uint32_t h, uint32_t row_bytes, PixelFormat f, const uint8_t* data,
              std::size_t bytes)
        : width(w), height(h), stride(row_bytes), format(f), pixels(data), size(bytes) {}
    // Not explicit: wherever a view will do, so will an Image.
    ImageView(const Image& image)
        : ImageView(image.width, image.height, image.stride, image.format, image.pixels.data(),
                    image.pixels.size()) {}

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stride = 0;  ///< bytes per row
    PixelFormat format = PixelFormat::Rgba8;
    const uint8_t* pixels = nullptr;
    std::size_t size = 0;  ///< bytes at `pixels`
};

/// A copy of the view's rows, tightly packed.
Image copy_of(const ImageView& view);

}  // namespace fw
