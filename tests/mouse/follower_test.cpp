// The pointer overlay's follower on the simulated desktop: placement, giving way to the
// shell and to our own overlays, and the temporary restore of the system pointer.
#include "follower_fixture.h"

namespace {

using namespace tavrel_test;
using window::CursorTarget;

TEST(CursorTarget, HotSpotMirroringAndConversion) {
    struct Case {
        const char* position;
        double size, offset_x, offset_y;
        uint32_t flags;
        CursorTarget want;
    };
    const Case cases[] = {
        {"top-left", 2000, 400, 200, 1, {940, 470, true}},
        {"top-right", 2000, 400, 200, 1, {760, 470, true}},  // the worked example
        {"bottom-left", 2000, 400, 200, 1, {940, 230, true}},
        {"bottom-right", 2000, 400, 200, 1, {760, 230, true}},
        {"Top-Right", 2000, 400, 200, 1, {940, 470, true}},  // compared as exact text
        {"middle", 2000, 400, 200, 1, {940, 470, true}},
        {"top-left", 0, 0, 5, 1, {1000, 500 - 2147483647, true}},  // NaN → 0, ∞ → max
        {"top-left", 2000, 400, 200, fw::CURSOR_SUPPRESSED, {940, 470, false}},
        {"top-left", 2000, 400, 200, 0, {940, 470, false}},
        {"top-left", 2000, 400, 200, 3, {940, 470, false}},
        {"top-left", 2000, 3, 3, 1, {1000, 500, true}},  // 0.45 cut toward zero
    };
    for (const Case& c : cases) {
        mouse::MouseSkin skin{true, true, c.size, c.offset_x, c.offset_y, c.position};
        fw::CursorInfo info{24, c.flags, 0, {1000, 500}};
        EXPECT_EQ(window::cursor_target(skin, {300, 300}, info), c.want) << c.position << " " << c.size;
    }
}

TEST_F(Follower, PlacesTheHotSpotOnThePointer) {
    choose_skin("top-right");
    pass();
    // The whole list is compared, so a pass may make just one move.
    EXPECT_EQ(moves(), std::vector{placed(760, 470, shown)});
    EXPECT_TRUE(h.window("cursor")->visible);
}

TEST_F(Follower, NoSkinOrSkinOffHidesInPlaceAndLeavesThePointerAlone) {
    // The two rounds switch off one half each: first show is false with visible true, then the
    // reverse. Either one alone hides the overlay.
    for (const bool chosen : {false, true}) {
        h.desktop().clear_calls();
        {
            auto skin = state->skin->lock();
            skin->show = chosen;
            skin->visible = !chosen;
        }
        // The presenter's choice would allow a restore of the system pointer, so the missing arrow
        // below shows that none was tried.
        presenter_hides_pointer();
        pass();
        EXPECT_EQ(moves(), std::vector{placed(0, 0, hidden_in_place)});
        EXPECT_FALSE(arrow());
    }
}

TEST_F(Follower, AFailedPointerQueryPlacesAsForAHiddenPointer) {
    choose_skin();
    h.desktop().set_cursor_info_fails(true);
    *state->always_visible.lock() = false;
    pass();
    // With no answer the pointer counts as hidden and at (0, 0), so the offsets alone remain:
    // (−60, −30). The overlay is hidden because always_visible is off.
    EXPECT_EQ(moves(), std::vector{placed(-60, -30, hidden)});
}

TEST_F(Follower, StartMenuGivesThePresenterThePointerUntilItCloses) {
    choose_skin();
    presenter_hides_pointer();
    // The rectangle is far from the pointer; being the foreground window is enough for this class
    // to cover.
    const fw::Hwnd menu = add_popup("Windows.UI.Core.CoreWindow", {0, 0, 10, 10});
    h.desktop().set_foreground(menu);
    pass();
    EXPECT_EQ(moves().back(), placed(940, 470, hidden));
    EXPECT_EQ(arrow(), mouse::arrow_cursor_file);
    EXPECT_EQ(h.desktop().system_cursor(fw::OCR_HAND), mouse::hand_cursor_file);
    // The restore flips the first flag to false; the next pass, with the menu gone, puts the blank
    // image back and clears the second.
    EXPECT_EQ(pair(), std::pair(false, true));

    h.desktop().set_foreground(0);
    pass();
    EXPECT_EQ(moves().back(), placed(940, 470, shown));
    EXPECT_EQ(arrow(), blank());
    EXPECT_EQ(pair(), std::pair(false, false));
}

TEST_F(Follower, CoveredWhileAlreadyHiddenMovesNothing) {
    choose_skin();
    presenter_hides_pointer();
    // The overlay is hidden beforehand, so the pass has nothing to hide. It then leaves the system
    // pointer alone too, and both flags keep their starting values.
    app.get_window("cursor")->hide();
    h.settle();
    h.desktop().clear_calls();
    h.desktop().set_foreground(add_popup("Shell_Flyout", {0, 0, 10, 10}));
    pass();
    EXPECT_TRUE(moves().empty());
    EXPECT_FALSE(arrow());
    EXPECT_EQ(pair(), std::pair(true, true));
}

TEST_F(Follower, KnownPopupsCoverOnlyWithThePointerStrictlyInside) {
    struct Case {
        const char* name;
        std::string class_name, title;
        fw::Rect rect;
        bool visible;
        bool covers;
    };
    const Case cases[] = {
        {"input switcher", "Shell_InputSwitchTopLevelWindow", "", {900, 400, 1100, 600}, true, true},
        {"on its left edge", "Shell_InputSwitchTopLevelWindow", "", {940, 400, 1100, 600}, true, false},
        {"invisible", "TaskListThumbnailWnd", "", {900, 400, 1100, 600}, false, false},
        {"notification centre",
         "Windows.UI.Core.CoreWindow",
         "新通知",
         {900, 400, 1100, 600},
         true,
         true},
        {"other core window", "Windows.UI.Core.CoreWindow", "Start", {900, 400, 1100, 600}, true, false},
        {"xaml popup", "Xaml_WindowedPopupClass", "", {939, 469, 941, 471}, true, true},
    };
    choose_skin();
    for (const Case& c : cases) {
        const fw::Hwnd popup = h.desktop().add_foreign_window({c.class_name, c.title, c.visible, c.rect});
        app.get_window("cursor")->show();
        h.settle();
        h.desktop().clear_calls();
        pass();
        EXPECT_EQ(moves().back().flags, c.covers ? hidden : shown) << c.name;
        h.desktop().remove_foreign_window(popup);
    }
}

TEST_F(Follower, OurSpotlightOrMagnifierHidesTheOverlay) {
    choose_skin();
    for (const char* label : {"spotlight", "magnifier"}) {
        fw::WindowBuilder builder;
        builder.label = label;
        builder.focused = false;
        const fw::Window overlay = app.build_window(builder);
        h.settle();
        pass();
        EXPECT_EQ(moves().back().flags, hidden) << label;
        overlay.close();
        // Closing our window does not show the overlay by itself, so it is shown again for the
        // next label and the final pass.
        app.get_window("cursor")->show();
        h.settle();
    }
    pass();
    EXPECT_EQ(moves().back().flags, shown);
}

TEST_F(Follower, AnotherProgramHidingThePointer) {
    struct Case {
        bool always_visible;
        uint32_t cursor_flags;
        uint32_t flags;
    };
    const Case cases[] = {{true, 0, shown},
                          {false, 0, hidden},
                          {true, fw::CURSOR_SUPPRESSED, shown},
                          {false, fw::CURSOR_SUPPRESSED, hidden}};
    choose_skin();
    presenter_hides_pointer();
    for (const Case& c : cases) {
        *state->always_visible.lock() = c.always_visible;
        *state->system_cursor.lock() = {};
        h.desktop().set_cursor_flags(c.cursor_flags);
        h.desktop().clear_calls();
        pass();
        EXPECT_EQ(moves().back(), placed(940, 470, c.flags));
        EXPECT_EQ(arrow(), mouse::arrow_cursor_file);  // the normal images are back
        EXPECT_EQ(pair(), std::pair(false, true));
    }
}

TEST_F(Follower, APresenterWhoShowsThePointerNeverGetsARestore) {
    choose_skin();
    // The presenter has not hidden the pointer here, so neither the other program's hiding it nor
    // its return changes an image or a flag.
    h.desktop().set_cursor_flags(0);
    pass();
    h.desktop().set_cursor_flags(fw::CURSOR_SHOWING);
    pass();
    EXPECT_FALSE(arrow());
    EXPECT_EQ(pair(), std::pair(true, true));
}

}  // namespace
