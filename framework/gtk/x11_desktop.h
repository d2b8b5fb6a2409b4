#pragma once
// The desktop calls on X11, on a connection of their own (any thread may call them).
// Windows are X window ids. Requests on the application's own windows go to the main
// thread through `OwnWindows`, so GTK keeps knowing their state. Captures leave our
// content-protected windows out (see x11_compose.h).
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fw/desktop.h"
#include "x11_connection.h"
#include "x11_shm_image.h"

namespace fw::gtk {

/// A SetWindowPos-style request on one of our windows, carried out on the main thread.
struct OwnWindowRequest {
    Hwnd window = 0;
    Hwnd insert_after = 0;
    int x = 0, y = 0, width = 0, height = 0;
    uint32_t flags = 0;
};

class X11Desktop final : public DesktopServices {
public:
    explicit X11Desktop(std::function<void(const OwnWindowRequest&)> own_window_request);

    /// The backend tells which windows are its own, which of them captures leave out, and
    /// GDK's scale factor.
    void add_own_window(Hwnd window);
    void remove_own_window(Hwnd window);
    void set_content_protected(Hwnd window, bool protect);
    void set_scale_factor(double scale) { scale_ = scale; }
    double scale_factor() const { return scale_; }

    bool get_cursor_pos(Point& out) override;
    bool get_cursor_info(CursorInfo& info) override;
    CursorHandle load_cursor_from_file(const std::string& path) override;
    bool set_system_cursor(CursorHandle cursor, uint32_t id) override;

    Hwnd get_foreground_window() override;
    std::string get_class_name(Hwnd window, int max_units) override;
    Hwnd get_desktop_window() override;
    Hwnd get_shell_window() override;
    Hwnd find_window(const std::string& class_name, const std::optional<std::string>& title) override;
    bool is_window_visible(Hwnd window) override;
    std::optional<Rect> get_window_rect(Hwnd window) override;
    bool set_window_pos(Hwnd window, Hwnd insert_after, int x, int y, int cx, int cy,
                        uint32_t flags) override;
    bool set_focus(Hwnd window) override;
    int32_t get_window_long(Hwnd window, int index) override;
    int32_t set_window_long(Hwnd window, int index, int32_t value) override;
    bool extend_frame_into_client_area(Hwnd, Margins) override { return true; }

    int16_t get_key_state(int virtual_key) override;
    bool text_scale_settings_available() override { return true; }
    double text_scale_factor() override;

    std::optional<Monitor> monitor_from_point(Point point) override;
    Image capture_monitor(const Monitor& monitor) override;
    void capture_monitor_into(const Monitor& monitor, Image& out) override;

private:
    bool is_own(Hwnd window);
    std::set<Hwnd> protected_windows();
    std::vector<Monitor> monitors();
    std::vector<unsigned long> property(::Window window, const char* name, unsigned long type);
    std::string window_title(::Window window);
    void set_above(::Window window, bool above);

    X11Connection x_;
    ShmImage shm_{x_.display()};  ///< used holding x_'s lock; goes before the connection
    /// Every top-level window's contents are kept off screen, so captures can be composed.
    bool redirected_ = false;
    std::function<void(const OwnWindowRequest&)> own_window_request_;
    std::mutex own_mutex_;
    std::set<Hwnd> own_windows_;
    std::set<Hwnd> protected_windows_;  ///< own windows left out of captures
    std::map<Hwnd, int32_t> extended_styles_;  ///< kept only: X11 has no such styles
    std::atomic<double> scale_{1.0};

    std::mutex cursor_mutex_;
    std::vector<bool> cursor_is_blank_;   ///< by handle - 1
    std::map<uint32_t, bool> blanked_ids_;  ///< system pointer id → blank
    bool pointer_hidden_ = false;
};

}  // namespace fw::gtk
