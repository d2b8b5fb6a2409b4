/*
 * Builds the parts of a PNG by appending bytes to a growing vector, with zlib computing each
 * chunk's CRC.
 */
#include "screenshot/png_chunks.h"

#include <zlib.h>

namespace tavrel_desktop::screenshot {

void append_u32(std::vector<uint8_t>& out, uint32_t value) {
    // Highest byte first: 258 is appended as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void append_chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    append_u32(out, static_cast<uint32_t>(data.size()));
    // Kept as an index because the inserts may move the vector's storage. The CRC starts here,
    // leaving out the length field.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    append_u32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> rgba_header(uint32_t width, uint32_t height) {
    std::vector<uint8_t> data;
    append_u32(data, width);
    append_u32(data, height);
    constexpr uint8_t bit_depth = 8, rgba_colour_type = 6;
    // With the two sizes this makes the 13 bytes that IHDR requires.
    data.insert(data.end(), {bit_depth, rgba_colour_type, 0, 0, 0});  // deflate, adaptive, none
    return data;
}

}  // namespace tavrel_desktop::screenshot
