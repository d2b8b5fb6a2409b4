#pragma once
// Reading back the files the host writes, with the reference decoders: libpng for PNG,
// TurboJPEG for JPEG. Also made-up pictures to write.
#include <png.h>
#include <turbojpeg.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fw/image.h"

namespace tavrel_test {

struct Decoded {
    uint32_t width = 0, height = 0;
    int components = 0;           ///< 4 for the PNG (RGBA), 3 for a colour JPEG
    std::vector<uint8_t> pixels;  ///< RGBA for PNG, RGB for JPEG, rows packed
    uint8_t at(uint32_t x, uint32_t y, int channel) const {
        return pixels[(std::size_t{y} * width + x) * static_cast<std::size_t>(components) +
                      static_cast<std::size_t>(channel)];
    }
};

/// The PNG file decoded as RGBA; none when libpng refuses it or warns about it.
inline std::optional<Decoded> read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Decoded out{image.width, image.height, 4, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    const bool read = png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
    if (!read || image.warning_or_error != 0) return std::nullopt;
    return out;
}

inline std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The JPEG file decoded as RGB; none when it is no JPEG or has no three colour components.
inline std::optional<Decoded> read_jpeg(const std::string& path) {
    std::vector<uint8_t> bytes = file_bytes(path);
    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colour_space = 0;
    std::optional<Decoded> out;
    if (tjDecompressHeader3(decoder, bytes.data(), bytes.size(), &width, &height, &subsampling,
                            &colour_space) == 0 &&
        colour_space == TJCS_YCbCr) {
        Decoded decoded{
            static_cast<uint32_t>(width), static_cast<uint32_t>(height), 3,
            std::vector<uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
        if (tjDecompress2(decoder, bytes.data(), bytes.size(), decoded.pixels.data(), width, 0, height,
                          TJPF_RGB, 0) == 0) {
            out = std::move(decoded);
        }
    }
    tjDestroy(decoder);
    return out;
}

enum class Pattern { Gradient, Noise, Flat };

/// A picture of `pattern`; `padding` extra bytes end every row.
inline fw::Image make_picture(uint32_t width, uint32_t height, fw::PixelFormat format, Pattern pattern,
                              uint32_t padding = 0) {
    fw::Image image{width, height, width * 4 + padding, format, {}};
    image.pixels.resize(std::size_t{image.stride} * height);
    std::mt19937 random(42);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = image.pixels.data() + std::size_t{y} * image.stride + std::size_t{x} * 4;
            for (int c = 0; c < 4; ++c) {
                const uint32_t value = pattern == Pattern::Noise ? static_cast<uint32_t>(random())
                                       : pattern == Pattern::Gradient
                                           ? x * 3 + y * 5 + static_cast<uint32_t>(c) * 60
                                           : 77u;
                p[c] = static_cast<uint8_t>(value);
            }
        }
    }
    return image;
}

/// The RGBA value a pixel of `image` should decode to (the X byte of BGRX is no alpha).
inline std::array<uint8_t, 4> expected_rgba(const fw::Image& image, uint32_t x, uint32_t y) {
    const uint8_t* p = image.pixels.data() + std::size_t{y} * image.stride + std::size_t{x} * 4;
    if (image.format == fw::PixelFormat::Rgba8) return {p[0], p[1], p[2], p[3]};
    return {p[2], p[1], p[0], 255};
}

}  // namespace tavrel_test
