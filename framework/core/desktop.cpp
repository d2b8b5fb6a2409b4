// The desktop calls' own rules.
#include "fw/desktop.h"

namespace fw {

namespace {

/// The longest start of `text` (UTF-8) that fits `max_units` UTF-16 units with room for
/// the terminating zero, as GetClassNameW fills its buffer.
std::string fit_utf16(const std::string& text, int max_units) {
    int64_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int64_t need = bytes == 4 ? 2 : 1;  // outside the BMP: a surrogate pair
        if (units + need > int64_t{max_units} - 1) break;
        units += need;
        i += bytes;
    }
    return text.substr(0, i);
}

}  // namespace

bool DesktopServices::get_cursor_info(CursorInfo& info) {
    // The system refuses a structure whose size field the caller did not set.
    return info.cb_size == 24 && get_cursor_info_impl(info);
}

std::string DesktopServices::get_class_name(Hwnd window, int max_units) {
    return fit_utf16(get_class_name_impl(window), max_units);
}

bool DesktopServices::set_window_pos(Hwnd window, Hwnd insert_after, int x, int y, int cx, int cy,
                                     uint32_t flags) {
    const SetWindowPosCall call{window, insert_after, x, y, cx, cy, flags};
    return set_window_pos_impl(call, decode_window_pos(call));
}

}  // namespace fw
