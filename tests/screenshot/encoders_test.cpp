// The capture file's PNG encoder and the JPEG encoder, read back with the reference
// decoders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fw/failure.h"
#include "picture_files.h"
#include "screenshot/image_file.h"
#include "screenshot/jpeg_encoder.h"
#include "screenshot/png_encoder.h"

namespace {

using namespace tavrel_desktop::screenshot;
using tavrel_test::Pattern;

// Encodes made-up pictures to PNG and JPEG files and reads them back with separate decoders. PNG
// is lossless, so each channel of each pixel must match the source, whatever the pixel format, row
// padding or number of bands. JPEG is lossy, so only clearly different colours are compared,
// within wide limits. The remaining tests check that bad pictures, unknown extensions and
// unwritable paths are refused.
struct PngCase {
    const char* name;
    uint32_t width, height, padding;
    fw::PixelFormat format;
    Pattern pattern;
    unsigned bands;
};

class PngRoundTrip : public ::testing::TestWithParam<PngCase> {};

std::string temp_file(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tavrel_" + name)).string();
}

void write_pieces(const std::string& path, const std::vector<std::span<const uint8_t>>& pieces) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& piece : pieces) {
        out.write(reinterpret_cast<const char*>(piece.data()),
                  static_cast<std::streamsize>(piece.size()));
    }
}

TEST_P(PngRoundTrip, DecodesPixelIdentical) {
    const PngCase& c = GetParam();
    const fw::Image image = tavrel_test::make_picture(c.width, c.height, c.format, c.pattern, c.padding);
    PngEncoder encoder(c.bands);
    const std::string path = temp_file(std::string(c.name) + ".png");
    // Twice with one encoder: its kept buffers must not leak into the next file.
    write_pieces(path, encoder.encode(tavrel_test::make_picture(c.width + 3, c.height + 40, c.format,
                                                                Pattern::Noise)));
    write_pieces(path, encoder.encode(image));
    const auto decoded = tavrel_test::read_png(path);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, c.width);
    ASSERT_EQ(decoded->height, c.height);
    for (uint32_t y = 0; y < c.height; ++y) {
        for (uint32_t x = 0; x < c.width; ++x) {
            const auto want = tavrel_test::expected_rgba(image, x, y);
            for (int channel = 0; channel < 4; ++channel) {
                ASSERT_EQ(decoded->at(x, y, channel), want[static_cast<std::size_t>(channel)])
                    << "pixel " << x << "," << y << " channel " << channel;
            }
        }
    }
    std::filesystem::remove(path);
}

// The one-pixel picture has fewer rows than its 8 bands. 257 rows do not divide evenly into 5
// bands, nor 333 into 4. Noise hardly compresses, flat colour compresses best, and the 12 padding
// bytes at the end of a row must not reach the file.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngRoundTrip,
    ::testing::Values(
        PngCase{"one_pixel", 1, 1, 0, fw::PixelFormat::Bgrx8, Pattern::Gradient, 8},
        PngCase{"bgrx_gradient_bands", 641, 480, 0, fw::PixelFormat::Bgrx8, Pattern::Gradient, 8},
        PngCase{"bgrx_noise_stored_blocks", 300, 257, 0, fw::PixelFormat::Bgrx8, Pattern::Noise, 5},
        PngCase{"rgba_keeps_alpha", 200, 100, 0, fw::PixelFormat::Rgba8, Pattern::Noise, 3},
        PngCase{"padded_rows", 123, 333, 12, fw::PixelFormat::Bgrx8, Pattern::Gradient, 4},
        PngCase{"flat_single_band", 400, 300, 0, fw::PixelFormat::Rgba8, Pattern::Flat, 1},
        PngCase{"fewer_rows_than_bands", 50, 40, 0, fw::PixelFormat::Bgrx8, Pattern::Noise, 8}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PngEncoder, RefusesPixelsShorterThanTheirSize) {
    fw::Image image = tavrel_test::make_picture(10, 10, fw::PixelFormat::Bgrx8, Pattern::Flat);
    // A single missing byte is enough to be refused, because the last row could no longer be read
    // in full.
    image.pixels.resize(image.pixels.size() - 1);
    PngEncoder encoder(2);
    EXPECT_THROW(encoder.encode(image), fw::Failure);
    // A default-built image is refused as well, by the same encoder after its first failure.
    EXPECT_THROW(encoder.encode(fw::Image{}), fw::Failure);
}

struct JpegCase {
    const char* name;
    fw::PixelFormat format;
};

class JpegFile : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegFile, IsColourOnlyInTheCapturedColours) {
    // A red left half and a blue right half, in the capture's own byte order.
    fw::Image image = tavrel_test::make_picture(64, 32, GetParam().format, Pattern::Flat);
    for (uint32_t y = 0; y < 32; ++y) {
        for (uint32_t x = 0; x < 64; ++x) {
            // Rows are found by stride and not by width times 4, so the offset holds even for rows
            // with padding.
            uint8_t* p = image.pixels.data() + y * image.stride + x * 4;
            const bool red = x < 32;
            const bool rgba = GetParam().format == fw::PixelFormat::Rgba8;
            // Red is byte 0 in Rgba8 and byte 2 in Bgrx8, so a red pixel is stored as 250, 0, 0, 0
            // or as 0, 0, 250, 0.
            p[rgba ? 0 : 2] = red ? 250 : 0;
            p[1] = 0;
            p[rgba ? 2 : 0] = red ? 0 : 250;
            p[3] = 0;  // no alpha, whatever this byte holds
        }
    }
    const std::string path = temp_file(std::string(GetParam().name) + ".jpeg");
    write_image_file(path, image);
    const auto decoded = tavrel_test::read_jpeg(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 64u);
    EXPECT_EQ(decoded->height, 32u);
    // Both samples lie well away from the colour edge at x = 32, where JPEG blurs. The limits
    // leave room for loss around 250 and 0, while swapped red and blue would miss them by far.
    EXPECT_GT(decoded->at(8, 16, 0), 220);
    EXPECT_LT(decoded->at(8, 16, 2), 30);
    EXPECT_GT(decoded->at(56, 16, 2), 220);
    EXPECT_LT(decoded->at(56, 16, 0), 30);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Formats, JpegFile,
                         ::testing::Values(JpegCase{"bgrx", fw::PixelFormat::Bgrx8},
                                           JpegCase{"rgba", fw::PixelFormat::Rgba8}),
                         [](const auto& test) { return std::string(test.param.name); });

struct JpegBandsCase {
    const char* name;
    uint32_t width, height, padding;
    fw::PixelFormat format;
    unsigned bands;
};

class JpegBands : public ::testing::TestWithParam<JpegBandsCase> {};

/// The picture compressed in one pass by the reference encoder, with the same settings.
std::vector<uint8_t> reference_jpeg(const fw::Image& image) {
    tjhandle compressor = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int format = image.format == fw::PixelFormat::Bgrx8 ? TJPF_BGRX : TJPF_RGBX;
    const int refused = tjCompress2(compressor, image.pixels.data(), static_cast<int>(image.width),
                                    static_cast<int>(image.stride), static_cast<int>(image.height),
                                    format, &out, &size, TJSAMP_420, JpegEncoder::quality, 0);
    std::vector<uint8_t> file(out, out + (refused ? 0 : size));
    tjFree(out);
    tjDestroy(compressor);
    return file;
}

TEST_P(JpegBands, DecodeToTheSamePixelsAsOnePass) {
    const auto& c = GetParam();
    const fw::Image image = tavrel_test::make_picture(c.width, c.height, c.format, Pattern::Noise,
                                                      c.padding);
    JpegEncoder encoder(c.bands);
    const std::string path = temp_file(std::string("bands_") + c.name + ".jpeg");
    const std::string reference = temp_file(std::string("one_pass_") + c.name + ".jpeg");
    write_pieces(path, encoder.encode(image));
    const auto one_pass = reference_jpeg(image);
    write_pieces(reference, {one_pass});
    const auto banded = tavrel_test::read_jpeg(path);
    const auto expected = tavrel_test::read_jpeg(reference);
    ASSERT_TRUE(banded);
    ASSERT_TRUE(expected);
    EXPECT_EQ(banded->width, c.width);
    EXPECT_EQ(banded->height, c.height);
    EXPECT_TRUE(banded->pixels == expected->pixels);
    std::filesystem::remove(path);
    std::filesystem::remove(reference);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, JpegBands,
    ::testing::Values(JpegBandsCase{"one_band", 64, 32, 0, fw::PixelFormat::Bgrx8, 1},
                      JpegBandsCase{"three_bands_last_short", 333, 700, 0, fw::PixelFormat::Bgrx8, 3},
                      JpegBandsCase{"eight_bands_padded_rows", 50, 1100, 12, fw::PixelFormat::Rgba8, 8},
                      JpegBandsCase{"more_bands_than_rows", 17, 129, 0, fw::PixelFormat::Bgrx8, 8},
                      JpegBandsCase{"one_pixel", 1, 1, 0, fw::PixelFormat::Bgrx8, 4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ImageFile, FormatFollowsTheExtension) {
    struct Case {
        const char* path;
        std::optional<ImageFormat> format;
    };
    const Case cases[] = {
        {"/a/screenshot.png", ImageFormat::Png},
        {"C:\\x\\shot.PNG", ImageFormat::Png},
        {"/a/tavrel_2026.jpeg", ImageFormat::Jpeg},
        {"/a/b.JPG", ImageFormat::Jpeg},
        {"/a/b.bmp", std::nullopt},
        {"/a/jpeg", std::nullopt},
        {"/a/b.", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(format_for_path(c.path), c.format) << c.path;
}

TEST(ImageFile, RefusesUnknownFormatsAndUnwritablePaths) {
    const fw::Image image = tavrel_test::make_picture(4, 4, fw::PixelFormat::Bgrx8, Pattern::Flat);
    EXPECT_THROW(write_image_file(temp_file("picture.bmp"), image), fw::Failure);
    // The format is checked before the file is opened, so a refused name leaves no empty file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(temp_file("picture.bmp")));
    // Once for each encoder, since both have to report a folder that does not exist.
    EXPECT_THROW(write_image_file("/nonexistent-folder/x/screenshot.png", image), fw::Failure);
    EXPECT_THROW(write_image_file("/nonexistent-folder/x/shot.jpeg", image), fw::Failure);
}

}  // namespace
