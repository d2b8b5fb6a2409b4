#include "screenshot/jpeg_encoder.h"

#include <turbojpeg.h>

#include "fw/failure.h"

namespace tavrel_desktop::screenshot {

JpegEncoder::JpegEncoder() : compressor_(tjInitCompress()) {
    if (!compressor_) fw::fail("the JPEG encoder could not start");
}

JpegEncoder::~JpegEncoder() {
    tjFree(buffer_);
    tjDestroy(compressor_);
}

std::span<const uint8_t> JpegEncoder::encode(const fw::Image& image) {
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    const unsigned long needed = tjBufSize(width, height, TJSAMP_420);
    if (needed == static_cast<unsigned long>(-1) ||
        image.pixels.size() < std::size_t{image.stride} * image.height) {
        fw::fail("the picture's size does not match its pixels");
    }
    if (needed > capacity_) {
        tjFree(buffer_);
        buffer_ = tjAlloc(static_cast<int>(needed));
        capacity_ = buffer_ ? needed : 0;
        if (!buffer_) fw::fail("no memory for the JPEG file");
    }
    const int format = image.format == fw::PixelFormat::Bgrx8 ? TJPF_BGRX : TJPF_RGBA;
    unsigned long size = capacity_;
    const int refused = tjCompress2(compressor_, image.pixels.data(), width,
                                    static_cast<int>(image.stride), height, format, &buffer_, &size,
                                    TJSAMP_420, quality, TJFLAG_NOREALLOC);
    if (refused)
        fw::fail(std::string("the JPEG encoder refused the picture: ") + tjGetErrorStr2(compressor_));
    return {buffer_, size};
}

}  // namespace tavrel_desktop::screenshot
