#pragma once
// The desktop calls the host makes directly on native handles and on the system, named
// for what they do. The public calls hold the rules of the host's original platform, once
// for both desktops (SetWindowPos's flags, the class-name cut, the pointer structure's
// size); the protected *_impl hooks carry them out: the real desktop on X11, the simulated
// desktop in memory with recorded calls and scripted answers. Every call may be made from
// any thread; none of them goes through the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fw/geometry.h"
#include "fw/image.h"
#include "fw/native.h"
#include "fw/window_pos.h"

namespace fw {

/// A pointer image loaded from a file.
using CursorHandle = std::uintptr_t;

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Pointer.
    /// False when the position cannot be read; `out` is then left as it was.
    bool get_cursor_pos(Point& out) { return get_cursor_pos_impl(out); }
    /// Fills `info`; false on failure, and when the caller did not set cb_size to 24.
    bool get_cursor_info(CursorInfo& info);
    /// Loads a pointer image from a file; 0 when it cannot be loaded.
    CursorHandle load_cursor_from_file(const std::string& path) {
        return load_cursor_from_file_impl(path);
    }
    /// Installs `cursor` as the system pointer `id` (OCR_NORMAL, OCR_HAND). False on failure.
    bool set_system_cursor(CursorHandle cursor, uint32_t id) {
        return set_system_cursor_impl(cursor, id);
    }

    // Windows of every program.
    Hwnd get_foreground_window() { return get_foreground_window_impl(); }  ///< 0 when none
    /// The window's class name, cut to at most `max_units` - 1 UTF-16 units (room for the
    /// terminating zero); empty on failure.
    std::string get_class_name(Hwnd window, int max_units);
    Hwnd get_desktop_window() { return get_desktop_window_impl(); }
    Hwnd get_shell_window() { return get_shell_window_impl(); }  ///< 0 when none
    /// A top-level window by class and optionally title; 0 when none.
    Hwnd find_window(const std::string& class_name, const std::optional<std::string>& title) {
        return find_window_impl(class_name, title);
    }
    bool is_window_visible(Hwnd window) { return is_window_visible_impl(window); }
    std::optional<Rect> get_window_rect(Hwnd window) { return get_window_rect_impl(window); }
    /// Moves, sizes, restacks, shows or hides and activates the window as the flags say
    /// (see WindowPosIntent). False when refused or the handle is unknown.
    bool set_window_pos(Hwnd window, Hwnd insert_after, int x, int y, int cx, int cy, uint32_t flags);
    bool set_focus(Hwnd window) { return set_focus_impl(window); }
    int32_t get_window_long(Hwnd window, int index) { return get_window_long_impl(window, index); }
    int32_t set_window_long(Hwnd window, int index, int32_t value) {
        return set_window_long_impl(window, index, value);
    }
    bool extend_frame_into_client_area(Hwnd window, Margins margins) {
        return extend_frame_into_client_area_impl(window, margins);
    }

    // Keyboard.
    /// The key's state; the high-order bit is set while the key is down.
    int16_t get_key_state(int virtual_key) { return get_key_state_impl(virtual_key); }

    // User-interface settings.
    /// False when the text-scale settings cannot be reached at all (no correction).
    bool text_scale_settings_available() { return text_scale_settings_available_impl(); }
    /// The text-scale factor (1.0 when text is not enlarged). Failure when unreadable.
    double text_scale_factor() { return text_scale_factor_impl(); }

    // Screen capture.
    /// The monitor containing the point, if any.
    std::optional<Monitor> monitor_from_point(Point point) { return monitor_from_point_impl(point); }
    /// One whole monitor, one pixel per physical pixel. Failure when refused.
    Image capture_monitor(const Monitor& monitor) { return capture_monitor_impl(monitor); }
    /// The same, handed to `use` where the backend read it (a fresh monitor-sized buffer
    /// costs more in page faults than encoding it); valid until `use` returns.
    void capture_monitor_with(const Monitor& monitor, const std::function<void(const ImageView&)>& use) {
        capture_monitor_with_impl(monitor, use);
    }

protected:
    virtual bool get_cursor_pos_impl(Point& out) = 0;
    /// `info.cb_size` has been checked.
    virtual bool get_cursor_info_impl(CursorInfo& info) = 0;
    virtual CursorHandle load_cursor_from_file_impl(const std::string& path) = 0;
    virtual bool set_system_cursor_impl(CursorHandle cursor, uint32_t id) = 0;
    virtual Hwnd get_foreground_window_impl() = 0;
    /// The whole class name; empty on failure.
    virtual std::string get_class_name_impl(Hwnd window) = 0;
    virtual Hwnd get_desktop_window_impl() = 0;
    virtual Hwnd get_shell_window_impl() = 0;
    virtual Hwnd find_window_impl(const std::string& class_name,
                                  const std::optional<std::string>& title) = 0;
    virtual bool is_window_visible_impl(Hwnd window) = 0;
    virtual std::optional<Rect> get_window_rect_impl(Hwnd window) = 0;
    /// `call` as the host made it (for a record of it), `intent` what it asks for.
    virtual bool set_window_pos_impl(const SetWindowPosCall& call, const WindowPosIntent& intent) = 0;
    virtual bool set_focus_impl(Hwnd window) = 0;
    virtual int32_t get_window_long_impl(Hwnd window, int index) = 0;
    virtual int32_t set_window_long_impl(Hwnd window, int index, int32_t value) = 0;
    virtual bool extend_frame_into_client_area_impl(Hwnd window, Margins margins) = 0;
    virtual int16_t get_key_state_impl(int virtual_key) = 0;
    virtual bool text_scale_settings_available_impl() = 0;
    virtual double text_scale_factor_impl() = 0;
    virtual std::optional<Monitor> monitor_from_point_impl(Point point) = 0;
    virtual Image capture_monitor_impl(const Monitor& monitor) = 0;
    virtual void capture_monitor_with_impl(const Monitor& monitor,
                                           const std::function<void(const ImageView&)>& use) {
        use(capture_monitor_impl(monitor));
    }
};

}  // namespace fw
