#pragma once
// The follower's fixture: a bare application with `MouseState` and a 300 × 300 overlay
// window, the pointer at (1000, 500), passes run one by one on the main thread.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fw/desktop.h"
#include "mouse/mouse_state.h"
#include "mouse/system_cursor.h"
#include "sim_harness.h"
#include "window/cursor_follower.h"

namespace tavrel_test {

using namespace tavrel_desktop;
using fw::sim::SetWindowPosCall;

// Flag sets expected in the recorded SetWindowPos calls. hidden_in_place is hidden plus 0x02
// (SWP_NOMOVE), so the coordinates passed with it have no effect.
inline constexpr uint32_t shown = 0x51, hidden = 0x91, hidden_in_place = 0x93;

template <class T> inline void poison(fw::Poisonable<T>& lock) {
    try {
        auto held = lock.lock();
        throw std::runtime_error("a holder failed");
    } catch (const std::runtime_error&) {
    }
}

class Follower : public ::testing::Test {
protected:
    // build() needs h, and its callback reads state, so both must be declared before app: members
    // are initialised in the order of their declaration.
    Follower() : app(h.build([this](fw::AppBuilder& b) { b.manage(state); })) {
        fw::WindowBuilder builder;
        builder.label = "cursor";
        builder.route = "/cursor";
        builder.closable = false;  // the skin-change mark, clear
        builder.inner_size = fw::LogicalSize{300, 300};
        builder.always_on_top = true;
        builder.focused = false;
        app.build_window(builder);
        h.pointer(1000, 500);
        // Settling lets the window's creation finish before the record is cleared; otherwise its
        // calls would be counted with the first pass.
        h.settle();
        h.desktop().clear_calls();
    }
    // With size 2000 and a 300-pixel window, the offsets 400 and 200 scale to 60 and 30 pixels.
    void choose_skin(const std::string& position = "top-left") {
        auto skin = state->skin->lock();
        *skin = {true, true, 2000.0, 400.0, 200.0, position};
    }
    void presenter_hides_pointer() { *state->cursor_visible.lock() = false; }
    fw::Hwnd hwnd() const { return h.window("cursor")->hwnd; }
    std::vector<SetWindowPosCall> moves() { return h.desktop().set_window_pos_calls(hwnd()); }
    SetWindowPosCall placed(int x, int y, uint32_t flags) const {
        return {hwnd(), fw::HWND_TOPMOST, x, y, 0, 0, flags};
    }
    std::pair<bool, bool> pair() {
        auto p = state->system_cursor.lock();
        return {p->restore_visible, p->applied_visible};
    }
    std::optional<std::string> arrow() { return h.desktop().system_cursor(fw::OCR_NORMAL); }
    std::string blank() { return (h.desktop().resource_dir() / "resources/nocursor.cur").string(); }
    void pass() {
        EXPECT_TRUE(window::follow_cursor_once(app));
        h.settle();
    }
    fw::Hwnd add_popup(const std::string& class_name, fw::Rect rect, const std::string& title = "") {
        return h.desktop().add_foreign_window({class_name, title, true, rect});
    }

    SimHarness h;
    std::shared_ptr<mouse::MouseState> state = mouse::MouseState::make();
    fw::AppHandle app;
};

}  // namespace tavrel_test
