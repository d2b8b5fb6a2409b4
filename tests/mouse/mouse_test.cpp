// The overlay's state, the system pointer swap and the mouse buttons sent to the overlay.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fw/failure.h"
#include "mouse/mouse_events.h"
#include "mouse/mouse_state.h"
#include "mouse/system_cursor.h"
#include "sim_harness.h"

namespace {

using namespace tavrel_desktop;
using tavrel_test::SimHarness;

// Checks the overlay's starting state, its debug text, the swap of the system arrow and hand
// cursors, and the scripts made from mouse button events. The cursor and overlay tests run against
// the simulated desktop of SimHarness, which logs calls and remembers the cursor installed for
// each id. A test changes the desktop first where it needs a failure, then calls the mouse
// function, then reads back the cursor, the call log or the scripts of a window. Button events
// reach a page only through the window labelled "cursor", so that window has to be built before a
// script can arrive.
TEST(MouseState, StartsWithTheDefaults) {
    const auto state = mouse::MouseState::make();
    auto skin = state->skin->lock();
    EXPECT_FALSE(skin->show);
    EXPECT_TRUE(skin->visible);
    EXPECT_EQ(skin->size, 2000.0);
    EXPECT_EQ(skin->position, "top-left");
    // The skin guard is still held here, so these flags have to sit behind locks of their own.
    EXPECT_TRUE(*state->cursor_visible.lock());
    EXPECT_TRUE(*state->always_visible.lock());
    auto pair = state->system_cursor.lock();
    EXPECT_TRUE(pair->restore_visible);
    EXPECT_TRUE(pair->applied_visible);
}

TEST(MouseSkin, DebugText) {
    struct Case {
        mouse::MouseSkin skin;
        const char* text;
    };
    const Case cases[] = {
        {{},
         "MouseSkin { show: false, visible: true, size: 2000.0, offset_x: 0.0, offset_y: 0.0, "
         "position: \"top-left\" }"},
        {{true, false, 1234.5, 0.15, -3.0, "bottom-right"},
         "MouseSkin { show: true, visible: false, size: 1234.5, offset_x: 0.15, offset_y: -3.0, "
         "position: \"bottom-right\" }"},
        {{false, true, 1e21, 1e-7, 0.0, "a\"b\\c"},
         "MouseSkin { show: false, visible: true, size: 1e21, offset_x: 1e-7, offset_y: 0.0, "
         "position: \"a\\\"b\\\\c\" }"},
    };
    for (const Case& c : cases) EXPECT_EQ(mouse::debug_text(c.skin), c.text);
}

class SystemCursor : public ::testing::Test {
protected:
    // h is declared before app, so it is ready when build() runs here and is destroyed after the
    // handle.
    SystemCursor() : app(h.build()) {}
    // Filters the desktop's call log, keeping call order and repeats, so a test can tell one load
    // used twice from two loads.
    std::vector<std::string> loads() {
        std::vector<std::string> paths;
        for (const auto& call : h.desktop().calls()) {
            if (call["call"] == "LoadCursorFromFile") paths.push_back(call["path"]);
        }
        return paths;
    }
    std::string blank() { return (h.desktop().resource_dir() / "resources/nocursor.cur").string(); }

    SimHarness h;
    fw::AppHandle app;
};

TEST_F(SystemCursor, VisibleInstallsTheArrowAndTheHand) {
    mouse::set_system_cursor_visible(app, true);
    EXPECT_EQ(h.desktop().system_cursor(fw::OCR_NORMAL), mouse::arrow_cursor_file);
    EXPECT_EQ(h.desktop().system_cursor(fw::OCR_HAND), mouse::hand_cursor_file);
}

TEST_F(SystemCursor, HiddenLoadsTheBlankImageAfreshForEach) {
    mouse::set_system_cursor_visible(app, false);
    EXPECT_EQ(h.desktop().system_cursor(fw::OCR_NORMAL), blank());
    EXPECT_EQ(h.desktop().system_cursor(fw::OCR_HAND), blank());
    // Two loads of the same path are expected, one per cursor id. Windows destroys the handle
    // given to SetSystemCursor, so one loaded image cannot serve both ids.
    EXPECT_EQ(loads(), (std::vector<std::string>{blank(), blank()}));
}

TEST_F(SystemCursor, AnImageThatCannotBeLoadedFailsAndKeepsWhatWasInstalled) {
    mouse::set_system_cursor_visible(app, false);
    // Only the hand image fails. The arrow is installed before it and is not rolled back, so the
    // desktop ends with the new arrow and the old blank hand.
    h.desktop().set_cursor_file_loadable(mouse::hand_cursor_file, false);
    EXPECT_THROW(mouse::set_system_cursor_visible(app, true), fw::Failure);
    EXPECT_EQ(h.desktop().system_cursor(fw::OCR_NORMAL), mouse::arrow_cursor_file);
    EXPECT_EQ(h.desktop().system_cursor(fw::OCR_HAND), blank());
}

TEST(SystemCursorResource, AMissingBlankResourceFails) {
    SimHarness h;
    h.desktop().set_resource_dir(h.home() / "no-resources");
    const auto app = h.build();
    EXPECT_THROW(mouse::set_system_cursor_visible(app, false), fw::Failure);
    // The failure comes before anything is installed for the arrow.
    EXPECT_FALSE(h.desktop().system_cursor(fw::OCR_NORMAL));
}

// The shipped file is a real cursor file (ICONDIR type 2, one 32 × 32 image) whose every
// pixel is transparent: AND mask all ones, XOR mask all zeros.
TEST_F(SystemCursor, TheBlankResourceIsATransparentCursorFile) {
    std::ifstream in(blank(), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(file.size(), 326u);
    auto u16 = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
    auto u32 = [&](std::size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 2);  // a cursor
    EXPECT_EQ(u16(4), 1);
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    const std::size_t image = u32(18);
    EXPECT_EQ(u32(14), file.size() - image);
    EXPECT_EQ(u32(image), 40u);     // BITMAPINFOHEADER
    EXPECT_EQ(u16(image + 14), 1);  // one bit per pixel
    const std::size_t xor_mask = image + 40 + 8, and_mask = xor_mask + 128;
    for (std::size_t i = 0; i < 128; ++i) {
        EXPECT_EQ(file[xor_mask + i], 0x00);
        EXPECT_EQ(file[and_mask + i], 0xFF);
    }
}

struct ButtonCase {
    fw::MouseEvent::Kind kind;
    fw::MouseButton button;
    // Empty means the event produces no script at all.
    std::optional<std::string> script;
};

TEST(MouseEvents, ScriptsForTheThreeButtons) {
    using Kind = fw::MouseEvent::Kind;
    using fw::MouseButton;
    const ButtonCase cases[] = {
        {Kind::Press, MouseButton::Left, "window.onMousePress('Left')"},
        {Kind::Press, MouseButton::Middle, "window.onMousePress('Middle')"},
        {Kind::Press, MouseButton::Right, "window.onMousePress('Right')"},
        {Kind::Release, MouseButton::Left, "window.onMouseRelease('Left')"},
        {Kind::Release, MouseButton::Middle, "window.onMouseRelease('Middle')"},
        {Kind::Release, MouseButton::Right, "window.onMouseRelease('Right')"},
        {Kind::Other, MouseButton::Left, std::nullopt},
    };
    for (const ButtonCase& c : cases) EXPECT_EQ(mouse::mouse_event_script({c.kind, c.button}), c.script);
}

TEST(MouseEvents, GoToTheOverlayPageWhenItExists) {
    SimHarness h;
    auto app = h.build();
    mouse::on_mouse_event(app, {fw::MouseEvent::Kind::Press, fw::MouseButton::Left});  // no window
    fw::WindowBuilder builder;
    builder.label = "cursor";
    builder.route = "/cursor";
    app.build_window(builder);
    mouse::on_mouse_event(app, {fw::MouseEvent::Kind::Other, fw::MouseButton::Left});
    mouse::on_mouse_event(app, {fw::MouseEvent::Kind::Release, fw::MouseButton::Right});
    h.settle();
    // Comparing the whole list shows that the press sent before the window existed was not kept
    // for later, and that the Other event sent nothing.
    EXPECT_EQ(h.scripts("cursor"), std::vector<std::string>{"window.onMouseRelease('Right')"});
}

}  // namespace
