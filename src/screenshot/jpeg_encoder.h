#pragma once
// Saved screenshots: JPEG at quality 75 (4:2:0), colour channels only, compressed straight
// from the captured pixel layout (no conversion pass). The picture is cut into bands of
// whole MCU rows that are compressed on several cores at once; every band restarts its
// entropy coding at each MCU row (a restart marker), so the bands join into one baseline
// stream, the same a single pass writes with that restart interval. Every buffer is kept
// for the next picture.
#include <cstdint>
#include <span>
#include <vector>

#include "fw/image.h"

namespace tavrel_desktop::screenshot {

class JpegEncoder {
public:
    /// `bands`: how many parts are compressed at once (at least 1).
    explicit JpegEncoder(unsigned bands);

    /// The JPEG file of `image`, as pieces to be written in order. They stay valid until
    /// the next call. Failure when the picture cannot be encoded.
    std::vector<std::span<const uint8_t>> encode(const fw::ImageView& image);

    static constexpr int quality = 75;

private:
    struct Band {
        uint32_t first_row = 0, last_row = 0;
        fw::PictureBytes file;  ///< the band compressed as a file of its own
        std::size_t size = 0;   ///< 0 when it could not be compressed
    };

    unsigned band_count_;
    std::vector<Band> bands_;
    std::vector<uint8_t> joints_;  ///< the restart markers between the bands, and the end
};

}  // namespace tavrel_desktop::screenshot
