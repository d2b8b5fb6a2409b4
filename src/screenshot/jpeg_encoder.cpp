#include "screenshot/jpeg_encoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <optional>
#include <thread>

#include "fw/failure.h"

namespace tavrel_desktop::screenshot {
namespace {

// 4:2:0: an MCU is 16 rows high. Bands start on a multiple of 8 MCU rows, so the restart
// markers inside each band (RST0 to RST7, one after every MCU row, counted from the band's
// start) already carry the numbers the joined stream needs; before each later band comes
// one RST7, the marker after the previous band's last row.
constexpr uint32_t mcu_rows = 16;
constexpr uint32_t band_unit = 8 * mcu_rows;
constexpr uint8_t marker = 0xFF, rst7 = 0xD7, eoi = 0xD9, sos = 0xDA, sof0 = 0xC0;

struct Destination {
    jpeg_destination_mgr manager{};
    fw::PictureBytes* file = nullptr;
};

// The file grows in the kept vector: libjpeg asks for more room whenever it is full. A byte
// per pixel is more than a screen takes at this quality; only what is written is faulted in.
void start(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    const std::size_t room = std::size_t{cinfo->image_width} * cinfo->image_height;
    if (d->file->size() < room) d->file->resize(room);
    d->manager.next_output_byte = d->file->data();
    d->manager.free_in_buffer = d->file->size();
}

boolean grow(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    const std::size_t used = d->file->size();
    d->file->resize(used * 2);
    d->manager.next_output_byte = d->file->data() + used;
    d->manager.free_in_buffer = d->file->size() - used;
    return TRUE;
}

void finish(j_compress_ptr) {}

struct Errors {
    jpeg_error_mgr manager{};
    std::jmp_buf back;
};

[[noreturn]] void error_exit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->back, 1);
}

// Only plain data lives between setjmp and longjmp. Returns the file's size, 0 on refusal.
std::size_t compress(const fw::ImageView& image, uint32_t first_row, uint32_t last_row,
                     fw::PictureBytes& file) {
    jpeg_compress_struct cinfo{};
    Errors errors;
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = error_exit;
    Destination destination;
    destination.file = &file;
    destination.manager.init_destination = start;
    destination.manager.empty_output_buffer = grow;
    destination.manager.term_destination = finish;
    if (setjmp(errors.back)) {
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = &destination.manager;
    cinfo.image_width = image.width;
    cinfo.image_height = last_row - first_row;
    cinfo.input_components = 4;
    cinfo.in_color_space = image.format == fw::PixelFormat::Bgrx8 ? JCS_EXT_BGRX : JCS_EXT_RGBX;
    jpeg_set_defaults(&cinfo);  // YCbCr, 4:2:0, the standard Huffman tables
    jpeg_set_quality(&cinfo, JpegEncoder::quality, TRUE);
    cinfo.dct_method = JDCT_IFAST;  // a very slight effect on the picture, as TurboJPEG judges
    cinfo.restart_in_rows = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.pixels) +
                       std::size_t{first_row + cinfo.next_scanline} * image.stride;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    const std::size_t size = file.size() - destination.manager.free_in_buffer;
    jpeg_destroy_compress(&cinfo);
    return size;
}

void check_picture(const fw::ImageView& image) {
    const std::size_t row_bytes = std::size_t{image.width} * 4;
    const bool sized = image.width > 0 && image.height > 0 && image.width <= JPEG_MAX_DIMENSION &&
                       image.height <= JPEG_MAX_DIMENSION && image.stride >= row_bytes &&
                       image.size >= std::size_t{image.stride} * (image.height - 1) + row_bytes;
    if (!sized) fw::fail("the picture's size does not match its pixels");
}

uint16_t read_u16(const fw::PictureBytes& file, std::size_t at) {
    return static_cast<uint16_t>(file[at] << 8 | file[at + 1]);
}

/// Where the entropy-coded data of a file written by `compress` begins (after the SOS
/// segment), and where its SOF0 segment is.
struct Layout {
    std::size_t frame = 0, data = 0;
};

std::optional<Layout> layout_of(const fw::PictureBytes& file, std::size_t size) {
    Layout layout;
    std::size_t at = 2;  // after SOI
    while (at + 4 <= size && file[at] == marker) {
        const uint8_t kind = file[at + 1];
        const std::size_t end = at + 2 + read_u16(file, at + 2);
        if (kind == sof0) layout.frame = at;
        if (kind == sos) {
            layout.data = end;
            return layout.frame && end + 2 <= size ? std::optional(layout) : std::nullopt;
        }
        at = end;
    }
    return std::nullopt;
}

}  // namespace

JpegEncoder::JpegEncoder(unsigned bands) : band_count_(std::max(1u, bands)) {}

std::vector<std::span<const uint8_t>> JpegEncoder::encode(const fw::ImageView& image) {
    check_picture(image);
    const uint32_t units = (image.height + band_unit - 1) / band_unit;
    const uint32_t per_band = (units + band_count_ - 1) / band_count_ * band_unit;
    const uint32_t count = (image.height + per_band - 1) / per_band;
    bands_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        bands_[i].first_row = i * per_band;
        bands_[i].last_row = std::min(image.height, (i + 1) * per_band);
    }
    {
        std::vector<std::jthread> workers;
        for (uint32_t i = 1; i < count; ++i) {
            workers.emplace_back([this, &image, i] {
                Band& band = bands_[i];
                band.size = compress(image, band.first_row, band.last_row, band.file);
            });
        }
        bands_[0].size = compress(image, 0, bands_[0].last_row, bands_[0].file);
    }
    std::vector<std::span<const uint8_t>> pieces;
    joints_.assign({marker, rst7, marker, eoi});
    for (uint32_t i = 0; i < count; ++i) {
        Band& band = bands_[i];
        const auto layout = band.size ? layout_of(band.file, band.size) : std::nullopt;
        if (!layout) fw::fail("the picture could not be compressed");
        if (i == 0) {
            // The first band's headers describe the whole picture.
            band.file[layout->frame + 5] = static_cast<uint8_t>(image.height >> 8);
            band.file[layout->frame + 6] = static_cast<uint8_t>(image.height);
            pieces.emplace_back(band.file.data(), band.size - 2);  // without its EOI
        } else {
            pieces.emplace_back(joints_.data(), 2);
            pieces.emplace_back(band.file.data() + layout->data, band.size - 2 - layout->data);
        }
    }
    pieces.emplace_back(joints_.data() + 2, 2);
    return pieces;
}

}  // namespace tavrel_desktop::screenshot
