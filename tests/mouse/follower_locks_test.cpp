// The follower's skin-change mark, its locks and its lifetime.
#include "follower_fixture.h"

namespace {

using namespace tavrel_test;

TEST_F(Follower, TheSkinChangeMarkLeavesTheOverlayWhereItIs) {
    choose_skin();
    // The closable flag serves as the mark. Its change is settled and cleared first, so that an
    // empty record speaks for the pass alone.
    app.get_window("cursor")->set_closable(true);
    h.settle();
    h.desktop().clear_calls();
    pass();
    EXPECT_TRUE(moves().empty());
}

TEST_F(Follower, APoisonedSkinLogsAndSkipsThePass) {
    choose_skin();
    // pass() also expects true, so the follower would carry on after logging the error.
    poison(*state->skin);
    pass();
    EXPECT_TRUE(moves().empty());
    const auto log = h.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("[tavrel_desktop::window][ERROR] lock error") != std::string::npos;
    }));
}

TEST_F(Follower, PoisonedPointerLocksSkipTheRestoreButPlacementGoesOn) {
    choose_skin();
    presenter_hides_pointer();
    h.desktop().set_cursor_flags(0);
    // The pointer is hidden by another program here, which would normally bring the arrow back.
    // That step needs this lock and is dropped, while the overlay still moves to (940, 470).
    poison(state->system_cursor);
    pass();
    EXPECT_EQ(moves().back(), placed(940, 470, shown));
    EXPECT_FALSE(arrow());
}

TEST_F(Follower, APoisonedAlwaysVisibleFailsThePass) {
    choose_skin();
    h.desktop().set_cursor_flags(0);
    poison(state->always_visible);
    // The failure escapes while the pass still holds the skin, so that lock is left poisoned as
    // well.
    EXPECT_THROW(window::follow_cursor_once(app), fw::Failure);
    EXPECT_TRUE(state->skin->is_poisoned());
}

TEST_F(Follower, AFailedSwapEndsTheFollowerWithItsLocksPoisoned) {
    choose_skin();
    presenter_hides_pointer();
    h.desktop().set_cursor_flags(0);
    // The arrow image cannot be loaded, so the swap fails in the first pass, at 10 ms. The three
    // locks held at that moment end up poisoned; always_visible is not among them.
    h.desktop().set_cursor_file_loadable(mouse::arrow_cursor_file, false);
    window::start_cursor_follower(app);
    h.advance(std::chrono::milliseconds(15));
    EXPECT_TRUE(state->skin->is_poisoned());
    EXPECT_TRUE(state->cursor_visible.is_poisoned());
    EXPECT_TRUE(state->system_cursor.is_poisoned());
    EXPECT_FALSE(state->always_visible.is_poisoned());
    h.desktop().clear_calls();
    h.advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(h.desktop().calls().empty());  // no pass any more
}

TEST_F(Follower, RunsEveryTenMillisecondsUntilTheOverlayIsGone) {
    choose_skin();
    window::start_cursor_follower(app);
    // Passes fall at 10, 20 and 30 ms, which makes three moves in 35 ms.
    h.advance(std::chrono::milliseconds(35));
    EXPECT_EQ(moves().size(), 3u);
    app.get_window("cursor")->close();
    // Time for the follower to notice the closed window and stop; only after that must the record
    // stay empty.
    h.advance(std::chrono::milliseconds(20));
    h.desktop().clear_calls();
    h.advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(h.desktop().calls().empty());
}

}  // namespace
