#pragma once
// The capture file's PNG encoder. The picture is cut into bands of rows that are filtered
// and compressed on several cores at once; each band's deflate data ends byte-aligned on a
// full flush, so the bands join into one zlib stream (one IDAT chunk) whose Adler-32 and
// CRC-32 are combined from the bands' own. Every buffer is kept for the next picture: a
// fresh buffer of a 4K picture costs more in page faults than its whole compression.
#include <cstdint>
#include <span>
#include <vector>

#include "fw/image.h"

namespace tavrel_desktop::screenshot {

class PngEncoder {
public:
    /// `bands`: how many parts are compressed at once (at least 1).
    explicit PngEncoder(unsigned bands);

    /// The PNG file of `image` (8-bit RGBA), as pieces to be written in order. They stay
    /// valid until the next call. Failure when the picture cannot be encoded.
    std::vector<std::span<const uint8_t>> encode(const fw::ImageView& image);

private:
    struct Band {
        uint32_t first_row = 0, last_row = 0;
        std::size_t filtered_size = 0;
        fw::PictureBytes level_buffer;  ///< the compressor's working memory
        fw::PictureBytes compressed;
        std::size_t compressed_size = 0;
        uint32_t adler = 1;  ///< of the band's filtered bytes
        uint32_t crc = 0;    ///< of the band's compressed bytes
    };

    void compress_band(const fw::ImageView& image, Band& band, bool last);
    void write_head(const fw::ImageView& image);
    void write_tail();

    unsigned band_count_;
    std::vector<Band> bands_;
    fw::PictureBytes filtered_;
    std::vector<uint8_t> head_;  ///< signature, IHDR, the IDAT length and type, zlib header
    std::vector<uint8_t> tail_;  ///< Adler-32, the IDAT CRC, IEND
};

}  // namespace tavrel_desktop::screenshot
