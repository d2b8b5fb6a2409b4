#pragma once
// Byte-level pieces of a PNG file: big-endian numbers and whole chunks.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrel_desktop::screenshot {

inline constexpr uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void append_u32(std::vector<uint8_t>& out, uint32_t value);

/// Appends a whole chunk: length, type, data and the CRC of type and data.
void append_chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data);

/// IHDR data of an 8-bit RGBA picture without interlacing.
std::vector<uint8_t> rgba_header(uint32_t width, uint32_t height);

}  // namespace tavrel_desktop::screenshot
