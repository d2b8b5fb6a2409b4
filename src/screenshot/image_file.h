#pragma once
// Writing a captured picture to a file in the format its extension names.
#include <optional>
#include <string>

#include "fw/image.h"

namespace tavrel_desktop::screenshot {

enum class ImageFormat { Png, Jpeg };

/// The format of a path's extension (".png"; ".jpeg" or ".jpg"; any letter case), if any.
std::optional<ImageFormat> format_for_path(const std::string& path);

/// Writes `image` to `path` whole. Failure for an extension of no format and for a file
/// that cannot be written. Safe to call from several threads; the encoders' buffers are
/// shared and kept between calls.
void write_image_file(const std::string& path, const fw::ImageView& image);

}  // namespace tavrel_desktop::screenshot
