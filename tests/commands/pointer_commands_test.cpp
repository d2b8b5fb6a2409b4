// The pointer commands, called as the pages call them.
#include <gtest/gtest.h>

#include "fw/native.h"
#include "mouse/mouse_state.h"
#include "program_fixture.h"

namespace tavrel_desktop {
namespace {

using testing::Program;

// Returns a copy, and the lock is released when the statement ends, so later calls do not meet a
// lock held by the test. The copy does not follow later changes and must be fetched again.
mouse::MouseSkin skin_of(Program& p) { return *p.app.state<mouse::MouseState>().skin->lock(); }

// Goes by the file name set for the system's arrow pointer; when no arrow has been set the answer
// is false.
bool system_pointer_blank(Program& p) {
    const auto arrow = p.sim.desktop().system_cursor(fw::OCR_NORMAL);
    return arrow && arrow->ends_with("nocursor.cur");
}

TEST(GetMousePosition, LogicalPixelsOfTheCallingWindow) {
    struct Case {
        double scale;
        fw::Point pointer;
        bool fails;
        fw::Json expected;
    };
    // At scale 1.5, 1500 gives 1000, and -1 gives -0.67, which is cut to 0 rather than rounded
    // down to -1. In the last case the pointer query fails: the call still succeeds, but answers
    // 0, 0 instead of the real position.
    const Case cases[] = {
        {1.5, {1500, -1}, false, {{"x", 1000}, {"y", 0}, {"visible", true}}},
        {1.0, {-1920, 5}, false, {{"x", -1920}, {"y", 5}, {"visible", true}}},
        {1.5, {1500, 300}, true, {{"x", 0}, {"y", 0}, {"visible", true}}},
    };
    for (const auto& c : cases) {
        Program p({{"A", {3840, 2160}, {0, 0}, c.scale}});
        p.sim.pointer(c.pointer.x, c.pointer.y);
        p.sim.desktop().set_pointer_fails(c.fails);
        const auto answer = p.call("get_mouse_position");
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer.value.dump(), c.expected.dump()) << c.scale;
    }
}

TEST(GetMousePosition, EachCallerGetsItsOwnAnswer) {
    Program p({{"A", {1920, 1080}, {0, 0}, 1.0}, {"B", {3840, 2160}, {1920, 0}, 2.0}});
    p.app.get_window("toolbar")->set_position(fw::PhysicalPosition{2000, 100});  // on B
    // The toolbar's move to B must have taken effect before the requests, as the scale used
    // depends on the monitor its window is on.
    p.sim.settle();
    p.sim.pointer(2400, 600);
    // Both requests are sent before the program settles, so two answers are outstanding together.
    // Each is then looked up by window and request: 2400 / 1.0 gives 2400 for the canvas on A,
    // 2400 / 2.0 gives 1200 for the toolbar on B.
    const auto on_a = p.sim.send("canvas", "get_mouse_position");
    const auto on_b = p.sim.send("toolbar", "get_mouse_position");
    p.sim.settle();
    EXPECT_EQ(p.sim.answer("canvas", on_a).value["x"], 2400);
    EXPECT_EQ(p.sim.answer("toolbar", on_b).value["x"], 1200);
}

// At scale 2.0 a size taken as logical pixels would come out as 300 by 300; the expected 150 shows
// that no scaling is applied.
TEST(SetCursorSize, PhysicalPixelsWhateverTheScale) {
    Program p({{"A", {3840, 2160}, {0, 0}, 2.0}});
    EXPECT_TRUE(p.call("set_cursor_size", {{"size", 150}}).ok());
    EXPECT_EQ(p.window("cursor").size, (fw::PhysicalSize{150, 150}));
}

// With only an offset given, size and position take their defaults, 2000 and top-left.
TEST(SetMouseSkin, DefaultsAndClearing) {
    Program p;
    EXPECT_TRUE(p.call("set_mouse_skin", {{"offset", {{"x", 12}, {"y", 8}}}}).ok());
    p.sim.settle();
    auto skin = skin_of(p);
    EXPECT_TRUE(skin.show && skin.visible);
    EXPECT_EQ(skin.offset_x, 12.0);
    EXPECT_EQ(skin.offset_y, 8.0);
    EXPECT_EQ(skin.size, 2000.0);
    EXPECT_EQ(skin.position, "top-left");
    EXPECT_FALSE(p.window("cursor").closable);  // the change mark is cleared again

    EXPECT_TRUE(p.call("set_mouse_skin",
                       {{"offset", {{"x", 1}, {"y", 2}}}, {"size", 500}, {"position", "bottom-right"}})
                    .ok());
    // A null offset turns the skin off. The null position and the absent size leave the stored
    // values alone, so 500 and bottom-right survive from the call before.
    EXPECT_TRUE(p.call("set_mouse_skin", {{"offset", nullptr}, {"position", nullptr}}).ok());
    p.sim.settle();
    skin = skin_of(p);
    EXPECT_FALSE(skin.show);
    EXPECT_EQ(skin.size, 500.0);
    EXPECT_EQ(skin.position, "bottom-right");
    EXPECT_FALSE(system_pointer_blank(p));
}

// The system pointer is blank only while the skin is visible and the presenter has hidden the
// pointer. Toggling the skin off must bring the pointer back in both rounds, or nothing would mark
// its place; toggling on restores the first state.
TEST(CursorToggle, SwapsTheSystemPointerOnlyWhenThePresenterHidesIt) {
    for (const bool cursor_visible : {false, true}) {
        Program p;
        EXPECT_TRUE(p.call("set_cursor_visible", {{"visible", cursor_visible}}).ok());
        EXPECT_TRUE(p.call("set_mouse_skin", {{"offset", {{"x", 0}, {"y", 0}}}}).ok());
        p.sim.settle();
        EXPECT_EQ(system_pointer_blank(p), !cursor_visible);
        // The unknown argument is there on purpose: the command must accept it and still toggle.
        EXPECT_TRUE(p.call("cursor_toggle", {{"extra", 1}}).ok());
        p.sim.settle();
        EXPECT_FALSE(skin_of(p).visible);
        EXPECT_FALSE(system_pointer_blank(p)) << cursor_visible;
        EXPECT_TRUE(p.call("cursor_toggle").ok());
        p.sim.settle();
        EXPECT_TRUE(skin_of(p).visible);
        EXPECT_EQ(system_pointer_blank(p), !cursor_visible);
    }
}

TEST(SetCursorAlwaysVisible, Stored) {
    Program p;
    EXPECT_TRUE(p.call("set_cursor_always_visible", {{"visible", false}}).ok());
    // Reads the shared state directly, so the stored value itself is checked and not only the
    // command's success.
    EXPECT_FALSE(*p.app.state<mouse::MouseState>().always_visible.lock());
}

}  // namespace
}  // namespace tavrel_desktop
