/*
 * Encodes a picture as a PNG in three stages. First encode splits the rows into bands and sizes
 * the buffers; then compress_band filters, deflates and checksums the bands in parallel; last,
 * write_head and write_tail put the framing around the joined data. Each worker writes only to its
 * own Band and its own slice of the filtered buffer, so no lock is needed between them. The
 * returned spans point into the encoder's members, so one encoder can serve only one picture at a
 * time.
 */
#include "screenshot/png_encoder.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <thread>

#include "fw/failure.h"
#include "screenshot/png_chunks.h"
#include "screenshot/up_filter.h"

namespace tavrel_desktop::screenshot {
namespace {

// Deflate with a 32 KiB window, fastest level: (0x78 × 256 + 0x01) is a multiple of 31.
constexpr uint8_t zlib_header[] = {0x78, 0x01};
// A picture of 100 rows gets at most 3 bands, and one of fewer than 64 rows stays whole.
constexpr uint32_t min_rows_per_band = 32;

// Stored blocks are the worst case: five bytes per 65535, plus one block header.
std::size_t compressed_bound(std::size_t size) {
    return size + 5 * (size / 65535 + 1) + ISAL_DEF_MAX_HDR_SIZE + 64;
}

void check_picture(const fw::ImageView& image) {
    const std::size_t row_bytes = std::size_t{image.width} * 4;
    // The last row may end without its padding: width 10, height 3 and stride 64 need 2 × 64 + 40
    // = 168 bytes.
    const bool sized = image.width > 0 && image.height > 0 && image.stride >= row_bytes &&
                       image.size >= std::size_t{image.stride} * (image.height - 1) + row_bytes;
    if (!sized) fw::fail("the picture's size does not match its pixels");
}

}  // namespace

// At least 1, because the clamp in encode needs an upper limit no lower than its lower one.
PngEncoder::PngEncoder(unsigned bands) : band_count_(std::max(1u, bands)) {}

std::vector<std::span<const uint8_t>> PngEncoder::encode(const fw::ImageView& image) {
    check_picture(image);
    const std::size_t row_bytes = filtered_row_bytes(image);
    const uint32_t count = std::clamp(image.height / min_rows_per_band, 1u, band_count_);
    // Both resizes must come before the workers start, as these hold references and pointers into
    // the storage.
    filtered_.resize(row_bytes * image.height);
    bands_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        Band& band = bands_[i];
        // Each band ends where the next begins: 100 rows in 3 bands give 0–33, 33–66 and 66–100.
        // The product is taken in 64 bits so that it cannot overflow.
        band.first_row = static_cast<uint32_t>(uint64_t{image.height} * i / count);
        band.last_row = static_cast<uint32_t>(uint64_t{image.height} * (i + 1) / count);
        band.level_buffer.resize(ISAL_DEF_LVL1_DEFAULT);
        band.filtered_size = row_bytes * (band.last_row - band.first_row);
        band.compressed.resize(compressed_bound(band.filtered_size));
    }
    {
        // The jthreads join at the end of this block, so the sizes and checksums read below are
        // final. The calling thread compresses band 0 itself.
        std::vector<std::jthread> workers;
        for (uint32_t i = 1; i < count; ++i) {
            workers.emplace_back(
                [this, &image, i, count] { compress_band(image, bands_[i], i + 1 == count); });
        }
        compress_band(image, bands_[0], count == 1);
    }
    for (const Band& band : bands_) {
        if (band.compressed_size == 0) fw::fail("the picture could not be compressed");
    }
    write_head(image);
    write_tail();
    std::vector<std::span<const uint8_t>> pieces{head_};
    for (const Band& band : bands_) pieces.emplace_back(band.compressed.data(), band.compressed_size);
    pieces.emplace_back(tail_);
    return pieces;
}

// Runs on a worker thread: no failure may escape, a band that fails is left empty.
void PngEncoder::compress_band(const fw::ImageView& image, Band& band, bool last) {
    const std::size_t row_bytes = filtered_row_bytes(image);
    const std::size_t size = band.filtered_size;
    uint8_t* filtered = filtered_.data() + row_bytes * band.first_row;
    filter_rows(image, band.first_row, band.last_row, {filtered, size});
    // Starts from 1, Adler-32's initial value, in each band, as adler32_combine expects of the
    // parts it joins.
    band.adler = isal_adler32(1, filtered, size);

    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = 1;
    stream.level_buf = band.level_buffer.data();
    stream.level_buf_size = static_cast<uint32_t>(band.level_buffer.size());
    stream.next_in = filtered;
    stream.avail_in = static_cast<uint32_t>(size);
    stream.next_out = band.compressed.data();
    stream.avail_out = static_cast<uint32_t>(band.compressed.size());
    stream.flush = FULL_FLUSH;  // byte-aligned and not final: the next band follows on
    // Only the last band closes the deflate stream; a final block any earlier would make a reader
    // stop there.
    stream.end_of_stream = last ? 1 : 0;
    const bool done = isal_deflate_stateless(&stream) == COMP_OK;
    // A size of 0 is how a failure reaches encode, which checks it once the workers have joined.
    band.compressed_size = done ? stream.total_out : 0;
    band.crc = static_cast<uint32_t>(
        crc32(0, band.compressed.data(), static_cast<uInt>(band.compressed_size)));
}

void PngEncoder::write_head(const fw::ImageView& image) {
    // The IDAT data is the two-byte zlib header, the bands and the four-byte Adler-32.
    std::size_t data_size = sizeof zlib_header + 4;
    for (const Band& band : bands_) data_size += band.compressed_size;
    // PNG limits a chunk's length to 2^31 - 1 bytes.
    if (data_size > std::numeric_limits<int32_t>::max()) fw::fail("the picture is too large");
    head_.assign(std::begin(png_signature), std::end(png_signature));
    append_chunk(head_, "IHDR", rgba_header(image.width, image.height));
    // The chunk is opened by hand because its data stays in the bands' buffers; write_tail closes
    // it.
    append_u32(head_, static_cast<uint32_t>(data_size));
    head_.insert(head_.end(), {'I', 'D', 'A', 'T'});
    head_.insert(head_.end(), std::begin(zlib_header), std::end(zlib_header));
}

void PngEncoder::write_tail() {
    // Steps back over the zlib header and the chunk type, where the CRC begins. This relies on
    // write_head having just run and on those six bytes ending the head.
    const std::size_t idat_at = head_.size() - 4 - sizeof zlib_header;
    uLong crc = crc32(0, head_.data() + idat_at, static_cast<uInt>(head_.size() - idat_at));
    uLong adler = 1;
    for (const Band& band : bands_) {
        // The bands must be combined in file order. The CRC goes by compressed lengths, while the
        // Adler-32 covers the data before compression and so goes by filtered lengths.
        crc = crc32_combine(crc, band.crc, static_cast<z_off_t>(band.compressed_size));
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filtered_size));
    }
    tail_.clear();
    append_u32(tail_, static_cast<uint32_t>(adler));
    // The Adler-32 belongs to the chunk's data, so its four bytes enter the CRC before that is
    // written.
    crc = crc32(crc, tail_.data(), 4);
    append_u32(tail_, static_cast<uint32_t>(crc));
    append_chunk(tail_, "IEND", {});
}

}  // namespace tavrel_desktop::screenshot
