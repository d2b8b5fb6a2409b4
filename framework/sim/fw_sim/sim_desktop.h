#pragma once
// The simulated desktop: monitors, pointer, keys, other programs' windows, the
// application's own windows, screen contents, shell services and the clock, all in memory.
// Tests script it and read back what the host did; the host reaches it through
// fw::DesktopServices and the simulated backend. Every member is thread-safe.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fw/desktop.h"
#include "fw/events.h"
#include "fw/tray.h"
#include "fw_sim/sim_scheduler.h"
#include "fw_sim/sim_shell.h"
#include "fw_sim/sim_types.h"

namespace fw::sim {

class SimDesktop final : public DesktopServices {
public:
    /// One 1920 × 1080 monitor at scale 1.0, the pointer at (0, 0) and showing, no
    /// foreground window, text scale 1.0, home and resources unset.
    SimDesktop();

    SimScheduler& scheduler() { return scheduler_; }
    SimShell& shell() { return shell_; }

    // Folders.
    void set_home(const std::filesystem::path& home);
    std::filesystem::path home() const;
    void set_resource_dir(const std::filesystem::path& dir);
    std::filesystem::path resource_dir() const;

    // Monitors, in list order; the first is the primary.
    void set_monitors(std::vector<Monitor> monitors);
    std::vector<Monitor> monitors() const;
    /// The monitor a physical rectangle overlaps most (the first on a tie); none when it
    /// overlaps none.
    std::optional<Monitor> monitor_of(const Rect& rect) const;
    /// The scale factor of a window with that rectangle (the first monitor's when none).
    double scale_of(const Rect& rect) const;

    // Pointer.
    void set_pointer(Point position);
    Point pointer() const;
    void set_pointer_fails(bool fails);     ///< GetCursorPos fails
    void set_cursor_flags(uint32_t flags);  ///< CURSOR_SHOWING by default
    void set_cursor_info_fails(bool fails);
    void set_cursor_file_loadable(const std::string& path, bool loadable);
    /// The file of the image installed as system pointer `id`; none while the system's own.
    std::optional<std::string> system_cursor(uint32_t id) const;

    // Foreground window, other programs' windows, the desktop and shell windows.
    void set_foreground(Hwnd window);
    Hwnd add_foreign_window(ForeignWindow window);
    void update_foreign_window(Hwnd window, ForeignWindow value);
    void remove_foreign_window(Hwnd window);
    void set_shell_window_present(bool present);
    Hwnd desktop_hwnd() const { return desktop_window_; }
    Hwnd shell_hwnd() const;  ///< 0 while there is none

    // Keyboard and settings.
    void set_key_down(int virtual_key, bool down);
    void set_text_scale(TextScale scale);

    // Pages of our windows.
    /// Whether a page says it is ready as soon as it has loaded (the default); when not,
    /// the host's scripts for it wait until the test sends `plugin:page|ready` as the page.
    void set_pages_say_ready(bool say);
    bool pages_say_ready() const;

    // Screen capture.
    void set_capture_fails(bool fails);
    void set_capture_format(PixelFormat format);
    /// The colour in which a window of ours with this label is drawn.
    static Rgb colour_of(const std::string& label);
    /// The background at a physical desktop point (a checkerboard of two greys).
    static Rgb background_at(int32_t x, int32_t y);
    static Rgb pixel(const Image& image, uint32_t x, uint32_t y);

    // Recorded calls, in order, as JSON objects {"call": NAME, ...}.
    std::vector<nlohmann::ordered_json> calls() const;
    std::vector<SetWindowPosCall> set_window_pos_calls(Hwnd window = 0) const;
    void clear_calls();
    void set_window_pos_fails(bool fails);
    int32_t window_long(Hwnd window, int index) const;

    // The application's own windows (the simulated backend keeps them here).
    using EventSink = std::function<void(uint64_t, const WindowEvent&)>;
    /// Where focus, move, resize and scale events of our windows go (the backend posts
    /// them). The latest owner's sink is the one in use; removing it brings back the one
    /// before (a second program on the same desktop comes and goes).
    void add_event_sink(const void* owner, EventSink sink);
    void remove_event_sink(const void* owner);
    Hwnd add_window(SimWindow window);
    /// Changes a window under the lock; false when it is gone. Focus, position and size
    /// changes made by `change` raise their events.
    bool update_window(uint64_t id, const std::function<void(SimWindow&)>& change);
    void focus_window(uint64_t id);
    void raise_window(uint64_t id);
    void remove_window(uint64_t id);
    std::optional<SimWindow> window(uint64_t id) const;
    std::optional<SimWindow> window(const std::string& label) const;
    std::vector<SimWindow> windows() const;  ///< in the order built
    std::vector<SimWindow> closed_windows() const;

    /// The class name of the application's own windows.
    static constexpr const char* own_class_name = "TavrelWindow";

private:
    // fw::DesktopServices.
    bool get_cursor_pos_impl(Point& out) override;
    bool get_cursor_info_impl(CursorInfo& info) override;
    CursorHandle load_cursor_from_file_impl(const std::string& path) override;
    bool set_system_cursor_impl(CursorHandle cursor, uint32_t id) override;
    Hwnd get_foreground_window_impl() override;
    std::string get_class_name_impl(Hwnd window) override;
    Hwnd get_desktop_window_impl() override { return desktop_window_; }
    Hwnd get_shell_window_impl() override { return shell_hwnd(); }
    Hwnd find_window_impl(const std::string& class_name,
                          const std::optional<std::string>& title) override;
    bool is_window_visible_impl(Hwnd window) override;
    std::optional<Rect> get_window_rect_impl(Hwnd window) override;
    bool set_window_pos_impl(const SetWindowPosCall& call, const WindowPosIntent& intent) override;
    bool set_focus_impl(Hwnd window) override;
    int32_t get_window_long_impl(Hwnd window, int index) override;
    int32_t set_window_long_impl(Hwnd window, int index, int32_t value) override;
    bool extend_frame_into_client_area_impl(Hwnd window, Margins margins) override;
    int16_t get_key_state_impl(int virtual_key) override;
    bool text_scale_settings_available_impl() override;
    double text_scale_factor_impl() override;
    std::optional<Monitor> monitor_from_point_impl(Point point) override;
    Image capture_monitor_impl(const Monitor& monitor) override;

    using Events = std::vector<std::pair<uint64_t, WindowEvent>>;
    struct KeyState {
        bool down = false;
        bool toggled = false;
    };

    template <class T> void store(T& field, const T& value) {
        std::lock_guard lock(mutex_);
        field = value;
    }
    template <class T> T load(const T& field) const {
        std::lock_guard lock(mutex_);
        return field;
    }
    void record_locked(nlohmann::ordered_json call);
    SimWindow* own_locked(Hwnd window);
    SimWindow* find_locked(uint64_t id);
    void set_foreground_locked(Hwnd window, Events& events);
    void raise_locked(uint64_t id);
    void place_own_locked(SimWindow& w, const WindowPosIntent& intent, Events& events);
    std::optional<Rect> rect_locked(Hwnd window) const;
    std::optional<Monitor> monitor_of_locked(const Rect& rect) const;
    double scale_of_locked(const Rect& rect) const;
    /// Moved, Resized and ScaleFactorChanged for what a change did to a window.
    void geometry_events_locked(const SimWindow& before, const SimWindow& after, Events& events) const;
    Rect primary_rect_locked() const;
    void emit(const Events& events);
    void draw_locked(Image& image, const Monitor& monitor) const;

    mutable std::mutex mutex_;
    SimScheduler scheduler_;
    SimShell shell_;
    std::vector<std::pair<const void*, EventSink>> sinks_;
    std::filesystem::path home_, resource_dir_;
    std::vector<Monitor> monitors_;
    Point pointer_;
    bool pointer_fails_ = false, cursor_info_fails_ = false;
    uint32_t cursor_flags_ = CURSOR_SHOWING;
    std::set<std::string> unloadable_cursor_files_;
    std::map<CursorHandle, std::string> loaded_cursors_;
    CursorHandle next_cursor_ = 0x5000;
    std::map<uint32_t, std::string> system_cursors_;
    Hwnd foreground_ = 0;
    Hwnd next_hwnd_ = 0x20000;
    const Hwnd desktop_window_ = 0x10010;
    Hwnd shell_window_ = 0x10020;
    std::map<Hwnd, ForeignWindow> foreign_;  ///< in the order added (handles increase)
    std::vector<SimWindow> windows_;         ///< in the order built
    std::vector<SimWindow> closed_;
    std::vector<uint64_t> stacking_;  ///< bottom to top
    std::map<std::pair<Hwnd, int>, int32_t> window_longs_;
    std::map<int, KeyState> keys_;
    TextScale text_scale_;
    bool capture_fails_ = false, set_window_pos_fails_ = false, pages_say_ready_ = true;
    PixelFormat capture_format_ = PixelFormat::Bgrx8;
    std::vector<nlohmann::ordered_json> calls_;
    std::vector<SetWindowPosCall> set_window_pos_calls_;
};

}  // namespace fw::sim
