// The simulated desktop: folders, monitors, pointer, keys, settings and recorded calls.
#include "fw_sim/sim_desktop.h"

#include <cmath>

#include "fw/failure.h"

namespace fw::sim {

// Starts with one 1920 by 1080 monitor at the origin with scale 1.0. Code that takes the front of
// monitors_ as the primary monitor therefore finds one until set_monitors replaces the list, which
// may also be empty.
SimDesktop::SimDesktop() { monitors_.push_back({"SIM-1", {1920, 1080}, {0, 0}, 1.0}); }

void SimDesktop::set_home(const std::filesystem::path& home) { store(home_, home); }

std::filesystem::path SimDesktop::home() const { return load(home_); }

void SimDesktop::set_resource_dir(const std::filesystem::path& dir) { store(resource_dir_, dir); }

std::filesystem::path SimDesktop::resource_dir() const { return load(resource_dir_); }

void SimDesktop::set_monitors(std::vector<Monitor> monitors) { store(monitors_, monitors); }

std::vector<Monitor> SimDesktop::monitors() const { return load(monitors_); }

void SimDesktop::set_pointer(Point position) { store(pointer_, position); }

Point SimDesktop::pointer() const { return load(pointer_); }

void SimDesktop::set_pointer_fails(bool fails) { store(pointer_fails_, fails); }

void SimDesktop::set_cursor_flags(uint32_t flags) { store(cursor_flags_, flags); }

void SimDesktop::set_cursor_info_fails(bool fails) { store(cursor_info_fails_, fails); }

// The set holds the files that fail, hence the negation: a path nobody mentioned loads, and
// passing true takes an earlier refusal back.
void SimDesktop::set_cursor_file_loadable(const std::string& path, bool loadable) {
    std::lock_guard lock(mutex_);
    set_membership(unloadable_cursor_files_, path, !loadable);
}

// Gives the path that set_system_cursor_impl last installed for this id, or nothing while no call
// for the id has succeeded.
std::optional<std::string> SimDesktop::system_cursor(uint32_t id) const {
    std::lock_guard lock(mutex_);
    auto found = system_cursors_.find(id);
    if (found == system_cursors_.end()) return std::nullopt;
    return found->second;
}

void SimDesktop::set_key_down(int virtual_key, bool down) {
    std::lock_guard lock(mutex_);
    auto& key = keys_[virtual_key];
    // The toggle flips only when the key goes from up to down, so a repeated down leaves it alone.
    // From a fresh key, the calls down, down, up, down leave toggled at true, true, true, false.
    if (down && !key.down) key.toggled = !key.toggled;
    key.down = down;
    scheduler_.note_progress();
}

void SimDesktop::set_text_scale(TextScale scale) { store(text_scale_, scale); }

void SimDesktop::set_capture_fails(bool fails) { store(capture_fails_, fails); }

void SimDesktop::set_capture_format(PixelFormat format) { store(capture_format_, format); }

void SimDesktop::set_window_pos_fails(bool fails) { store(set_window_pos_fails_, fails); }

void SimDesktop::set_pages_say_ready(bool say) { store(pages_say_ready_, say); }

bool SimDesktop::pages_say_ready() const { return load(pages_say_ready_); }

// The caller must hold mutex_, since this appends without locking. The scheduler's own lock is
// taken inside it, so the order is desktop first, scheduler second; keep that order to avoid a
// deadlock.
void SimDesktop::record_locked(nlohmann::ordered_json call) {
    calls_.push_back(std::move(call));
    scheduler_.note_progress();
}

std::vector<nlohmann::ordered_json> SimDesktop::calls() const { return load(calls_); }

// Handle 0 selects the calls for every window. Either way the result is a copy in call order.
std::vector<SetWindowPosCall> SimDesktop::set_window_pos_calls(Hwnd window) const {
    std::lock_guard lock(mutex_);
    if (window == 0) return set_window_pos_calls_;
    std::vector<SetWindowPosCall> result;
    for (const auto& call : set_window_pos_calls_)
        if (call.window == window) result.push_back(call);
    return result;
}

// set_window_pos_impl writes to both logs, so they are emptied together to stay in step.
void SimDesktop::clear_calls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    set_window_pos_calls_.clear();
}

bool SimDesktop::get_cursor_pos_impl(Point& out) {
    std::lock_guard lock(mutex_);
    // A failure leaves out untouched; the caller must look at the result before using the point.
    if (pointer_fails_) return false;
    out = pointer_;
    return true;
}

bool SimDesktop::get_cursor_info_impl(CursorInfo& info) {
    std::lock_guard lock(mutex_);
    if (cursor_info_fails_) return false;
    info.flags = cursor_flags_;
    // The reported handle changes as soon as any system cursor has been replaced, whichever id it
    // was, so a caller can notice the replacement by comparing handles.
    info.cursor = system_cursors_.empty() ? 0x10003 : 0x10005;
    info.position = pointer_;
    return true;
}

CursorHandle SimDesktop::load_cursor_from_file_impl(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Recorded before the check below, so a refused file also shows up in calls().
    record_locked({{"call", "LoadCursorFromFile"}, {"path", path}});
    if (unloadable_cursor_files_.contains(path)) return 0;
    // Each successful load gets a new handle, even for a path loaded before. The value 0 is kept
    // for failure.
    CursorHandle handle = next_cursor_++;
    loaded_cursors_[handle] = path;
    return handle;
}

bool SimDesktop::set_system_cursor_impl(CursorHandle cursor, uint32_t id) {
    std::lock_guard lock(mutex_);
    auto loaded = loaded_cursors_.find(cursor);
    // An unknown or already used handle is still recorded, with an empty path, before the call
    // returns false.
    std::string path = loaded == loaded_cursors_.end() ? std::string() : loaded->second;
    record_locked({{"call", "SetSystemCursor"}, {"path", path}, {"id", id}});
    // The system takes the image it is given: a handle serves once.
    if (loaded == loaded_cursors_.end()) return false;
    system_cursors_[id] = path;
    loaded_cursors_.erase(loaded);
    return true;
}

int16_t SimDesktop::get_key_state_impl(int virtual_key) {
    std::lock_guard lock(mutex_);
    auto found = keys_.find(virtual_key);
    if (found == keys_.end()) return 0;
    // The down state goes into the top bit and the toggle into the lowest. A key that is down and
    // toggled gives 0x8001, which reads as -32767 in the signed result, so a negative value means
    // the key is down.
    unsigned bits = (found->second.down ? 0x8000u : 0u) | (found->second.toggled ? 1u : 0u);
    return static_cast<int16_t>(static_cast<uint16_t>(bits));
}

bool SimDesktop::text_scale_settings_available_impl() {
    std::lock_guard lock(mutex_);
    // Any mode but Unavailable counts as available, including one in which text_scale_factor_impl
    // still fails because the mode is not Factor.
    return text_scale_.mode != TextScale::Mode::Unavailable;
}

double SimDesktop::text_scale_factor_impl() {
    std::lock_guard lock(mutex_);
    if (text_scale_.mode != TextScale::Mode::Factor) fail("the text-scale factor cannot be read");
    return text_scale_.factor;
}

std::optional<Monitor> SimDesktop::monitor_from_point_impl(Point point) {
    std::lock_guard lock(mutex_);
    // The first monitor in the list wins where two overlap, and a point in a gap between monitors
    // yields nothing.
    for (const auto& m : monitors_) {
        // The sums are made in 64 bits so that a monitor near the end of the 32-bit range does not
        // overflow. The right and bottom edges are outside: a monitor at x 1920 with width 1920
        // holds 3839 but not 3840.
        int64_t right = int64_t{m.position.x} + m.size.width;
        int64_t bottom = int64_t{m.position.y} + m.size.height;
        if (point.x >= m.position.x && point.x < right && point.y >= m.position.y && point.y < bottom)
            return m;
    }
    return std::nullopt;
}

}  // namespace fw::sim
