/*
 * Copies a viewed image into pixels of its own, row by row, packing rows to width * 4 bytes
 * without the source's padding.
 */
#include <cstring>

#include "fw/image.h"

namespace fw {

Image copy_of(const ImageView& view) {
    Image out{view.width, view.height, view.width * 4, view.format, {}};
    out.pixels.resize(std::size_t{out.stride} * out.height);
    for (uint32_t row = 0; row < out.height; ++row)
        std::memcpy(out.pixels.data() + std::size_t{row} * out.stride,
                    view.pixels + std::size_t{row} * view.stride, out.stride);
    return out;
}

}  // namespace fw
