/*
 * Turns a picture into a file: the path's extension selects an encoder, the encoder returns its
 * output as a list of spans, and these are written one after another. Both encoders live in one
 * object behind one mutex. The lock is held through encoding and writing, because the spans point
 * into buffers that the next encode call overwrites.
 */
#include "screenshot/image_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "fw/failure.h"
#include "screenshot/jpeg_encoder.h"
#include "screenshot/png_encoder.h"

namespace tavrel_desktop::screenshot {
namespace {

// More bands than this gain little: the file write and the conversion start to dominate.
constexpr unsigned max_bands = 8;

// hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one band.
unsigned band_count() { return std::clamp(std::thread::hardware_concurrency(), 1u, max_bands); }

struct Encoders {
    std::mutex lock;
    PngEncoder png{band_count()};
    JpegEncoder jpeg{band_count()};
};

// Built on first use; the language makes the initialization of a local static thread-safe.
Encoders& encoders() {
    static Encoders shared;
    return shared;
}

std::string lower_extension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Changes ASCII letters only, whatever the locale: 'P' (80) becomes 'p' (112).
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension;
}

void write_pieces(const std::string& path, const std::vector<std::span<const uint8_t>>& pieces) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) fw::fail("cannot open " + path + " for writing");
    for (const auto& piece : pieces) {
        if (std::fwrite(piece.data(), 1, piece.size(), file.get()) != piece.size()) {
            fw::fail("cannot write " + path);
        }
    }
    // Buffered bytes may reach the file only on closing, so the result of fclose counts as a write
    // result. release() keeps the deleter from closing the file a second time.
    if (std::fclose(file.release()) != 0) fw::fail("cannot write " + path);
}

}  // namespace

std::optional<ImageFormat> format_for_path(const std::string& path) {
    const std::string extension = lower_extension(path);
    if (extension == ".png") return ImageFormat::Png;
    if (extension == ".jpeg" || extension == ".jpg") return ImageFormat::Jpeg;
    return std::nullopt;
}

void write_image_file(const std::string& path, const fw::ImageView& image) {
    // Settled before the file is opened, so an unknown extension neither creates nor truncates
    // anything.
    const auto format = format_for_path(path);
    if (!format) fw::fail("no image format for the file name " + path);
    Encoders& shared = encoders();
    std::lock_guard hold(shared.lock);
    if (*format == ImageFormat::Png) {
        write_pieces(path, shared.png.encode(image));
        return;
    }
    write_pieces(path, shared.jpeg.encode(image));
}

}  // namespace tavrel_desktop::screenshot
