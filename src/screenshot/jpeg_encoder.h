#pragma once
// Saved screenshots: JPEG at quality 75, colour channels only, compressed straight from
// the captured pixel layout (no conversion pass). The output buffer is kept between files.
#include <cstdint>
#include <span>

#include "fw/image.h"

namespace tavrel_desktop::screenshot {

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    /// The JPEG file of `image`, valid until the next call. Failure when refused.
    std::span<const uint8_t> encode(const fw::Image& image);

    static constexpr int quality = 75;

private:
    void* compressor_;
    unsigned char* buffer_ = nullptr;
    unsigned long capacity_ = 0;
};

}  // namespace tavrel_desktop::screenshot
