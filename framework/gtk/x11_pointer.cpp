// The pointer and the keyboard state on X11.
#include <X11/XKBlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>

#include "x11_desktop.h"

namespace fw::gtk {
namespace {

// The host blanks the pointer with a transparent pointer file and restores it with the
// system's own files; XFixes can only hide or show the pointer (for every program, and
// undone by the server when our connection ends, also on a crash), so a file is told
// apart by its name.
bool is_blank_cursor_file(const std::filesystem::path& path) { return path.stem() == "nocursor"; }

/// The host names the system's own arrow and hand by their files in the system's pointer
/// folder; on X11 the desktop's default pointer stands for them and no file is read.
bool is_system_cursor_file(const std::string& path) { return path.starts_with("C:\\Windows\\Cursors\\"); }

KeySym keysym_for_virtual_key(int vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<KeySym>(XK_a + (vk - 'A'));
    if (vk >= '0' && vk <= '9') return static_cast<KeySym>(XK_0 + (vk - '0'));
    if (vk >= 0x70 && vk <= 0x87) return static_cast<KeySym>(XK_F1 + (vk - 0x70));
    switch (vk) {
        case 0x08: return XK_BackSpace;
        case 0x09: return XK_Tab;
        case 0x0D: return XK_Return;
        case 0x10: return XK_Shift_L;
        case 0x11: return XK_Control_L;
        case 0x12: return XK_Alt_L;
        case 0x1B: return XK_Escape;
        case 0x20: return XK_space;
        case 0x25: return XK_Left;
        case 0x26: return XK_Up;
        case 0x27: return XK_Right;
        case 0x28: return XK_Down;
        case 0x2E: return XK_Delete;
        default: return NoSymbol;
    }
}

}  // namespace

bool X11Desktop::get_cursor_pos_impl(Point& out) {
    auto lock = x_.lock();
    ::Window root_return = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(x_.display(), x_.root(), &root_return, &child, &x, &y, &wx, &wy, &mask))
        return false;
    out = {x, y};
    return true;
}

// A pointer we blanked still shows, as a pointer swapped for a blank image does on
// Windows: only another program's hiding counts as not showing, and X11 does not tell
// whether another program hid it. Only the pointer overlay's follower asks, a hundred times
// a second: while the pointer rests it is answered without a round trip (a warp shows
// within X11PointerPosition::warp_check); GetCursorPos, for the commands and the monitor
// under the pointer, always asks the server.
bool X11Desktop::get_cursor_info_impl(CursorInfo& info) {
    if (!pointer_position().read(info.position)) return false;
    info.flags = CURSOR_SHOWING;
    info.cursor = 1;
    return true;
}

X11PointerPosition& X11Desktop::pointer_position() {
    std::call_once(pointer_position_made_,
                   [this] { pointer_position_ = std::make_unique<X11PointerPosition>(); });
    return *pointer_position_;
}

CursorHandle X11Desktop::load_cursor_from_file_impl(const std::string& path) {
    std::error_code error;
    if (!is_system_cursor_file(path) && !std::filesystem::is_regular_file(path, error)) return 0;
    std::scoped_lock guard(cursor_mutex_);
    cursor_is_blank_.push_back(is_blank_cursor_file(path));
    return cursor_is_blank_.size();
}

bool X11Desktop::set_system_cursor_impl(CursorHandle cursor, uint32_t id) {
    std::scoped_lock guard(cursor_mutex_);
    if (cursor == 0 || cursor > cursor_is_blank_.size()) return false;
    blanked_ids_[id] = cursor_is_blank_[cursor - 1];
    const bool hide = std::ranges::any_of(blanked_ids_, [](const auto& e) { return e.second; });
    if (hide == pointer_hidden_) return true;
    auto lock = x_.lock();
    if (hide)
        XFixesHideCursor(x_.display(), x_.root());
    else
        XFixesShowCursor(x_.display(), x_.root());
    pointer_hidden_ = hide;
    return x_.sync_errors().empty();
}

int16_t X11Desktop::get_key_state_impl(int virtual_key) {
    const KeySym symbol = keysym_for_virtual_key(virtual_key);
    if (symbol == NoSymbol) return 0;
    auto lock = x_.lock();
    const KeyCode code = XKeysymToKeycode(x_.display(), symbol);
    char keys[32] = {};
    XQueryKeymap(x_.display(), keys);
    const bool down = code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
    return down ? static_cast<int16_t>(-32768) : int16_t{0};
}

}  // namespace fw::gtk
