#pragma once
// PNG rows of the capture file: every row converted to RGBA and written with the fixed Up
// filter (filter-type byte 2, then each byte less the byte above it). One fixed filter
// costs one subtraction per byte, where adaptive filtering tries five filters per row.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fw/image.h"

namespace tavrel_desktop::screenshot {

/// Bytes of one filtered row: the filter-type byte and four bytes per pixel.
std::size_t filtered_row_bytes(const fw::ImageView& image);

/// Writes rows [first, last) of `image`, filtered, into `out`, which holds exactly
/// filtered_row_bytes × (last − first) bytes. The first image row has nothing above it.
void filter_rows(const fw::ImageView& image, uint32_t first, uint32_t last, std::span<uint8_t> out);

}  // namespace tavrel_desktop::screenshot
