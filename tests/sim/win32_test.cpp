// The window calls on native handles: how our simulated windows react and what is recorded.
#include <gtest/gtest.h>

#include <variant>

#include "fw_sim/sim_desktop.h"

namespace {

using namespace fw;
using fw::sim::SimDesktop;
using fw::sim::SimWindow;

// Each test starts with one window of the program, id 7, hidden and unfocused at 1920 × 1080, and
// acts on it through its native handle `canvas`.
class Win32 : public ::testing::Test {
protected:
    Win32() {
        // Keeps only FocusChanged events, in order of arrival, so a test can compare the whole
        // focus history at once. The sink is added before the window, so a focus event raised by
        // adding it would be recorded too.
        desktop.add_event_sink(this, [this](uint64_t id, const WindowEvent& event) {
            if (auto* focus = std::get_if<FocusChanged>(&event))
                focus_events.emplace_back(id, focus->focused);
        });
        SimWindow w;
        w.id = 7;
        w.label = "canvas";
        // Starting unfocused means that the first focus event in a test comes from the call being
        // tested.
        w.builder.focused = false;
        w.size = {1920, 1080};
        canvas = desktop.add_window(w);
    }
    // Returns a copy of the window as it is now, so call it again after each desktop call. The
    // tests dereference it unchecked and therefore need window 7 to be still open.
    std::optional<SimWindow> state() { return desktop.window(7); }
    SimDesktop desktop;
    Hwnd canvas = 0;
    std::vector<std::pair<uint64_t, bool>> focus_events;
};

TEST_F(Win32, TopmostPulseShowsActivatesThenLeavesTheTopmostBand) {
    // 0x43 is 0x40 (show) + 0x02 (keep position) + 0x01 (keep size), so the four zeros are
    // ignored. Showing without 0x10 also activates the window.
    EXPECT_TRUE(desktop.set_window_pos(canvas, HWND_TOPMOST, 0, 0, 0, 0, 0x43));
    EXPECT_TRUE(state()->visible);
    EXPECT_TRUE(state()->always_on_top);
    EXPECT_TRUE(state()->focused);
    EXPECT_EQ(desktop.get_foreground_window(), canvas);
    // 0x03 has neither the show nor the hide bit: only the topmost state changes, and the window
    // stays visible and keeps its size.
    EXPECT_TRUE(desktop.set_window_pos(canvas, HWND_NOTOPMOST, 0, 0, 0, 0, 0x03));
    EXPECT_FALSE(state()->always_on_top);
    EXPECT_TRUE(state()->visible);
    EXPECT_EQ(state()->size, (PhysicalSize{1920, 1080}));
    // 0x83 is 0x80 (hide) with the same two keep bits. Hiding the foreground window leaves no
    // foreground window at all, which gives handle 0 and the second focus event.
    EXPECT_TRUE(desktop.set_window_pos(canvas, HWND_NOTOPMOST, 0, 0, 0, 0, 0x83));
    EXPECT_FALSE(state()->visible);
    EXPECT_EQ(desktop.get_foreground_window(), 0u);
    // Three calls give two events, because the middle one does not touch the focus.
    EXPECT_EQ(focus_events, (std::vector<std::pair<uint64_t, bool>>{{7, true}, {7, false}}));
    auto calls = desktop.set_window_pos_calls(canvas);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (sim::SetWindowPosCall{canvas, HWND_TOPMOST, 0, 0, 0, 0, 0x43}));
    EXPECT_EQ(calls[2].flags, 0x83u);
}

TEST_F(Win32, NoActivateShowAndMoveWithoutSize) {
    // 0x53 is 0x43 plus 0x10 (do not activate): the window appears, but no focus event is raised.
    desktop.set_window_pos(canvas, HWND_TOPMOST, 0, 0, 0, 0, 0x53);
    EXPECT_TRUE(state()->visible);
    EXPECT_FALSE(state()->focused);
    // 0x51 leaves out 0x02, so the position is applied, negative x included, while 0x01 still
    // keeps the 0 × 0 size from being taken.
    desktop.set_window_pos(canvas, HWND_TOPMOST, -300, 40, 0, 0, 0x51);
    EXPECT_EQ(state()->position, (PhysicalPosition{-300, 40}));
    EXPECT_EQ(state()->size, (PhysicalSize{1920, 1080}));
    // 0x91 is 0x80 + 0x10 + 0x01: one call both hides the window and moves it to 5, 6.
    desktop.set_window_pos(canvas, HWND_TOPMOST, 5, 6, 0, 0, 0x91);
    EXPECT_FALSE(state()->visible);
    EXPECT_EQ(state()->position, (PhysicalPosition{5, 6}));
    EXPECT_TRUE(focus_events.empty());
}

TEST_F(Win32, AShowBringsAMinimisedWindowBack) {
    desktop.set_window_pos(canvas, HWND_TOPMOST, 0, 0, 0, 0, 0x53);
    desktop.update_window(7, [](SimWindow& w) { w.minimized = true; });
    desktop.set_window_pos(canvas, HWND_TOPMOST, 0, 0, 0, 0, 0x13);
    EXPECT_TRUE(state()->minimized);  // no SWP_SHOWWINDOW: still minimised
    desktop.set_window_pos(canvas, HWND_TOPMOST, 0, 0, 0, 0, 0x53);
    EXPECT_TRUE(state()->visible);
    EXPECT_FALSE(state()->minimized);
}

TEST_F(Win32, FailingAndUnknownHandlesAreRecordedButChangeNothing) {
    EXPECT_FALSE(desktop.set_window_pos(0x999, HWND_TOPMOST, 0, 0, 0, 0, 0x43));
    desktop.set_window_pos_fails(true);
    EXPECT_FALSE(desktop.set_window_pos(canvas, HWND_TOPMOST, 0, 0, 0, 0, 0x43));
    EXPECT_FALSE(state()->visible);
    // Without a handle the list covers calls on every handle: one for 0x999 and one for the canvas
    // that was made to fail.
    EXPECT_EQ(desktop.set_window_pos_calls().size(), 2u);
}

TEST_F(Win32, ForegroundClassNamesAndRectangles) {
    EXPECT_EQ(desktop.get_foreground_window(), 0u);
    EXPECT_EQ(desktop.get_class_name(0, 256), "");
    // The rectangle is the same as that of the desktop window, so the comparison of the two below
    // holds as for a full-screen slide show.
    Hwnd show = desktop.add_foreign_window({"screenClass", "Slide Show", true, {0, 0, 1920, 1080}});
    desktop.set_foreground(show);
    EXPECT_EQ(desktop.get_class_name(desktop.get_foreground_window(), 256), "screenClass");
    // The limit includes the terminating null, as in the Win32 call: 7 leaves room for six
    // characters, "screen".
    EXPECT_EQ(desktop.get_class_name(show, 7), "screen");
    EXPECT_EQ(desktop.get_window_rect(show), desktop.get_window_rect(desktop.get_desktop_window()));
    EXPECT_EQ(desktop.get_class_name(canvas, 256), SimDesktop::own_class_name);
    EXPECT_EQ(desktop.get_class_name(desktop.get_shell_window(), 256), "Progman");
    desktop.set_shell_window_present(false);
    EXPECT_EQ(desktop.get_shell_window(), 0u);
    // A null handle gives an empty result, not a rectangle of zeros.
    EXPECT_FALSE(desktop.get_window_rect(0));
}

TEST_F(Win32, ClassNamesAreCutInUtf16Units) {
    // Each of these characters is one UTF-16 unit, so a limit of 3 less the null keeps two of
    // them, although they take six bytes in UTF-8.
    Hwnd w = desktop.add_foreign_window({"新通知x", "", true, {}});
    EXPECT_EQ(desktop.get_class_name(w, 3), "新通");
    // The emoji takes two units. A limit of 3 leaves two, enough for "a" and half of the pair, so
    // the half is dropped; a limit of 4 leaves three and the emoji fits whole.
    Hwnd emoji = desktop.add_foreign_window({"a😀b", "", true, {}});
    EXPECT_EQ(desktop.get_class_name(emoji, 3), "a");
    EXPECT_EQ(desktop.get_class_name(emoji, 4), "a😀");
}

TEST_F(Win32, FindWindowByClassAndOptionalTitle) {
    Hwnd toast = desktop.add_foreign_window({"Windows.UI.Core.CoreWindow", "新通知", false, {}});
    EXPECT_EQ(desktop.find_window("Windows.UI.Core.CoreWindow", "新通知"), toast);
    // Without a title the class alone decides, while a given title must match as well. The window
    // is found although it is hidden.
    EXPECT_EQ(desktop.find_window("Windows.UI.Core.CoreWindow", std::nullopt), toast);
    EXPECT_EQ(desktop.find_window("Windows.UI.Core.CoreWindow", "other"), 0u);
    EXPECT_FALSE(desktop.is_window_visible(toast));
    desktop.remove_foreign_window(toast);
    EXPECT_EQ(desktop.find_window("Windows.UI.Core.CoreWindow", std::nullopt), 0u);
}

TEST_F(Win32, PointerQueriesAndSystemPointerImages) {
    desktop.set_pointer({-5, 7});
    Point p{1, 1};
    EXPECT_TRUE(desktop.get_cursor_pos(p));
    EXPECT_EQ(p, (Point{-5, 7}));
    desktop.set_pointer_fails(true);
    // Starts with a value other than the pointer's -5, 7, so a failed query that still wrote its
    // result would be noticed.
    Point untouched{3, 3};
    EXPECT_FALSE(desktop.get_cursor_pos(untouched));
    EXPECT_EQ(untouched, (Point{3, 3}));
    CursorInfo info;
    EXPECT_FALSE(desktop.get_cursor_info(info));  // the size field was not set
    // 24 is the size of the 64-bit CURSORINFO. The pointer failure set above is still on, so this
    // success shows that it affects only the position query and that the refusal before came from
    // the size.
    info.cb_size = 24;
    desktop.set_cursor_flags(CURSOR_SUPPRESSED);
    EXPECT_TRUE(desktop.get_cursor_info(info));
    EXPECT_EQ(info.flags, CURSOR_SUPPRESSED);
    auto blank = desktop.load_cursor_from_file("/res/nocursor.cur");
    ASSERT_NE(blank, 0u);
    EXPECT_TRUE(desktop.set_system_cursor(blank, OCR_NORMAL));
    EXPECT_FALSE(desktop.set_system_cursor(blank, OCR_HAND));  // the system took it
    EXPECT_EQ(desktop.system_cursor(OCR_NORMAL), "/res/nocursor.cur");
    // The refused call left no image for the hand pointer. A cursor handle serves for one
    // replacement and must be loaded again for the next.
    EXPECT_FALSE(desktop.system_cursor(OCR_HAND));
    desktop.set_cursor_file_loadable("C:\\Windows\\Cursors\\aero_arrow.cur", false);
    EXPECT_EQ(desktop.load_cursor_from_file("C:\\Windows\\Cursors\\aero_arrow.cur"), 0u);
}

TEST_F(Win32, KeyStateWindowLongsAndTextScale) {
    EXPECT_EQ(desktop.get_key_state(VK_ESCAPE), 0);
    desktop.set_key_down(VK_ESCAPE, true);
    EXPECT_LT(desktop.get_key_state(VK_ESCAPE), 0);  // the high-order bit
    desktop.set_key_down(VK_ESCAPE, false);
    // After a release the state can be non-zero, so code that asks whether a key is down must test
    // the sign and not compare with 0.
    EXPECT_EQ(desktop.get_key_state(VK_ESCAPE), 1);  // only the toggle bit
    // The return value is the previous one, so 0 here means that no extended style was set before,
    // not that the call failed.
    EXPECT_EQ(desktop.set_window_long(canvas, GWL_EXSTYLE, WS_EX_LAYERED), 0);
    EXPECT_EQ(desktop.get_window_long(canvas, GWL_EXSTYLE), WS_EX_LAYERED);
    EXPECT_TRUE(desktop.text_scale_settings_available());
    EXPECT_DOUBLE_EQ(desktop.text_scale_factor(), 1.0);
    desktop.set_text_scale({sim::TextScale::Mode::Factor, 1.5});
    EXPECT_DOUBLE_EQ(desktop.text_scale_factor(), 1.5);
    desktop.set_text_scale({sim::TextScale::Mode::Unavailable});
    EXPECT_FALSE(desktop.text_scale_settings_available());
    // Unreadable differs from Unavailable: the settings are reported as present, but reading the
    // factor throws, so callers need to handle both.
    desktop.set_text_scale({sim::TextScale::Mode::Unreadable});
    EXPECT_TRUE(desktop.text_scale_settings_available());
    EXPECT_ANY_THROW(desktop.text_scale_factor());
}

}  // namespace
