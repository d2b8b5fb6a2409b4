#pragma once
// The desktop calls on X11, on a connection of their own (any thread may call them).
// Windows are X window ids. Requests on the application's own windows go to the main
// thread through `OwnWindows`, so GTK keeps knowing their state. Captures leave our
// content-protected windows out (see x11_painted_without.h and x11_compose.h).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fw/desktop.h"
#include "x11_connection.h"
#include "x11_painted_without.h"
#include "x11_pointer_position.h"
#include "x11_shm_image.h"
#include "x11_window_list.h"

namespace fw::gtk {

/// What a SetWindowPos call asks of one of our windows, carried out on the main thread.
using OwnWindowRequest = WindowPosIntent;

class X11Desktop final : public DesktopServices {
public:
    /// `text_scale` reads the desktop's text-scaling setting; without one the factor is 1.
    explicit X11Desktop(std::function<void(const OwnWindowRequest&)> own_window_request,
                        std::function<double()> text_scale = {});

    /// The backend tells which windows are its own, which of them captures leave out, and
    /// GDK's scale factor.
    void add_own_window(Hwnd window);
    void remove_own_window(Hwnd window);
    void set_content_protected(Hwnd window, bool protect);
    void set_scale_factor(double scale) { scale_ = scale; }
    double scale_factor() const { return scale_; }

private:
    bool get_cursor_pos_impl(Point& out) override;
    bool get_cursor_info_impl(CursorInfo& info) override;
    CursorHandle load_cursor_from_file_impl(const std::string& path) override;
    bool set_system_cursor_impl(CursorHandle cursor, uint32_t id) override;

    Hwnd get_foreground_window_impl() override;
    std::string get_class_name_impl(Hwnd window) override;
    Hwnd get_desktop_window_impl() override { return x_.root(); }
    Hwnd get_shell_window_impl() override;
    Hwnd find_window_impl(const std::string& class_name,
                          const std::optional<std::string>& title) override;
    bool is_window_visible_impl(Hwnd window) override;
    std::optional<Rect> get_window_rect_impl(Hwnd window) override;
    bool set_window_pos_impl(const SetWindowPosCall& call, const WindowPosIntent& intent) override;
    bool set_focus_impl(Hwnd window) override;
    int32_t get_window_long_impl(Hwnd window, int index) override;
    int32_t set_window_long_impl(Hwnd window, int index, int32_t value) override;
    bool extend_frame_into_client_area_impl(Hwnd, Margins) override { return true; }

    int16_t get_key_state_impl(int virtual_key) override;
    bool text_scale_settings_available_impl() override { return true; }
    double text_scale_factor_impl() override { return text_scale_ ? text_scale_() : 1.0; }

    std::optional<Monitor> monitor_from_point_impl(Point point) override;
    Image capture_monitor_impl(const Monitor& monitor) override;
    void capture_monitor_with_impl(const Monitor& monitor,
                                   const std::function<void(const ImageView&)>& use) override;

    bool is_own(Hwnd window);
    bool repeats_last_request(const WindowPosIntent& intent);
    void place_foreign(const WindowPosIntent& intent);
    std::set<Hwnd> protected_windows();
    std::vector<Monitor> monitors();
    std::vector<unsigned long> property(::Window window, const char* name, unsigned long type);
    X11WindowList& window_list();
    X11PointerPosition& pointer_position();
    void set_above(::Window window, bool above);

    X11Connection x_;
    ShmImage shm_{x_.display()};  ///< used holding x_'s lock; goes before the connection
    std::mutex picture_mutex_;    ///< held while a capture's picture in shm_ is used
    std::unique_ptr<PaintedWithout> painted_without_;  ///< made when first needed, holding x_'s lock
    /// Every top-level window's contents are kept off screen, so captures can be composed.
    bool redirected_ = false;
    std::function<void(const OwnWindowRequest&)> own_window_request_;
    std::function<double()> text_scale_;
    std::mutex own_mutex_;
    std::set<Hwnd> own_windows_;
    struct LastRequest {
        WindowPosIntent intent;
        uint64_t screen_changes = 0;  ///< as counted when it was made
    };
    std::map<Hwnd, LastRequest> last_requests_;  ///< of our own windows
    std::set<Hwnd> protected_windows_;           ///< own windows left out of captures
    std::map<Hwnd, int32_t> extended_styles_;    ///< kept only: X11 has no such styles
    std::atomic<double> scale_{1.0};
    /// Made on the first query about other programs' windows (a capture needs none).
    std::once_flag window_list_made_;
    std::unique_ptr<X11WindowList> window_list_;
    /// Made on the follower's first pass.
    std::once_flag pointer_position_made_;
    std::unique_ptr<X11PointerPosition> pointer_position_;

    std::mutex cursor_mutex_;
    std::vector<bool> cursor_is_blank_;     ///< by handle - 1
    std::map<uint32_t, bool> blanked_ids_;  ///< system pointer id → blank
    bool pointer_hidden_ = false;
};

}  // namespace fw::gtk
