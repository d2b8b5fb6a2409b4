#pragma once
// A picture in memory, as captured.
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

}  // namespace fw
