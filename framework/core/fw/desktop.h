#pragma once
// The desktop calls the host makes directly on native handles and on the system, named
// for what they do. Both backends implement them: the real desktop on X11, the simulated
// desktop in memory with recorded calls and scripted answers. Every call may be made from
// any thread; none of them goes through the main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fw/geometry.h"
#include "fw/image.h"
#include "fw/native.h"

namespace fw {

/// A pointer image loaded from a file.
using CursorHandle = std::uintptr_t;

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Pointer.
    /// False when the position cannot be read; `out` is then left as it was.
    virtual bool get_cursor_pos(Point& out) = 0;
    /// Fills `info` (whose cb_size the caller set to 24). False on failure.
    virtual bool get_cursor_info(CursorInfo& info) = 0;
    /// Loads a pointer image from a file; 0 when it cannot be loaded.
    virtual CursorHandle load_cursor_from_file(const std::string& path) = 0;
    /// Installs `cursor` as the system pointer `id` (OCR_NORMAL, OCR_HAND). False on failure.
    virtual bool set_system_cursor(CursorHandle cursor, uint32_t id) = 0;

    // Windows of every program.
    virtual Hwnd get_foreground_window() = 0;  ///< 0 when none
    /// The window's class name, at most `max_units` UTF-16 units; empty on failure.
    virtual std::string get_class_name(Hwnd window, int max_units) = 0;
    virtual Hwnd get_desktop_window() = 0;
    virtual Hwnd get_shell_window() = 0;  ///< 0 when none
    /// A top-level window by class and optionally title; 0 when none.
    virtual Hwnd find_window(const std::string& class_name,
                             const std::optional<std::string>& title) = 0;
    virtual bool is_window_visible(Hwnd window) = 0;
    virtual std::optional<Rect> get_window_rect(Hwnd window) = 0;
    virtual bool set_window_pos(Hwnd window, Hwnd insert_after, int x, int y, int cx, int cy,
                                uint32_t flags) = 0;
    virtual bool set_focus(Hwnd window) = 0;
    virtual int32_t get_window_long(Hwnd window, int index) = 0;
    virtual int32_t set_window_long(Hwnd window, int index, int32_t value) = 0;
    virtual bool extend_frame_into_client_area(Hwnd window, Margins margins) = 0;

    // Keyboard.
    /// The key's state; the high-order bit is set while the key is down.
    virtual int16_t get_key_state(int virtual_key) = 0;

    // User-interface settings.
    /// False when the text-scale settings cannot be reached at all (no correction).
    virtual bool text_scale_settings_available() = 0;
    /// The text-scale factor (1.0 when text is not enlarged). Failure when unreadable.
    virtual double text_scale_factor() = 0;

    // Screen capture.
    /// The monitor containing the point, if any.
    virtual std::optional<Monitor> monitor_from_point(Point point) = 0;
    /// One whole monitor, one pixel per physical pixel. Failure when refused.
    virtual Image capture_monitor(const Monitor& monitor) = 0;
    /// The same into `out`, whose memory a backend may reuse from the last capture (a
    /// fresh monitor-sized buffer costs more in page faults than encoding it).
    virtual void capture_monitor_into(const Monitor& monitor, Image& out) {
        out = capture_monitor(monitor);
    }
};

/// The process-wide desktop services, installed by the backend.
DesktopServices& desktop();
void install_desktop(DesktopServices* services);

}  // namespace fw
