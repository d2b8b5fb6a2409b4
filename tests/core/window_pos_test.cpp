// SetWindowPos's flags as the original platform reads them, decoded once for both desktops.
#include <gtest/gtest.h>

#include "fw/window_pos.h"

namespace {

using namespace fw;

// Checks two steps of window placement: decode_window_pos turns the raw arguments and flags of a
// call into an intent, and restack turns a stacking wish and the present band into the new band
// and whether the window moves. Both run from tables that compare whole results, so a wrong field
// anywhere fails the row.
struct Case {
    const char* name;
    Hwnd insert_after;
    int x, y, cx, cy;
    uint32_t flags;
    WindowPosIntent expected;
};

TEST(DecodeWindowPos, ReadsEveryFlagAsTheOriginalPlatformDoes) {
    constexpr Hwnd w = 0x4242;
    // The low bits switch parts off: 0x01 the size, 0x02 the position, 0x04 the stacking and 0x10
    // the activation; 0x40 shows and 0x80 hides. So 0x51 is 0x40 + 0x10 + 0x01: moved and shown,
    // with size and activation left out. An ignored part stays empty, which differs from a size of
    // 0, 0. Hiding wins over showing in 0xC3, and a hidden window is not activated even without
    // 0x10.
    const Case cases[] = {
        {"topmost pulse: shown and activated in place",
         HWND_TOPMOST,
         0,
         0,
         0,
         0,
         0x43,
         {w, {}, {}, Stacking::Topmost, Showing::Shown, true}},
        {"settle: leaves the band, activated",
         HWND_NOTOPMOST,
         0,
         0,
         0,
         0,
         0x03,
         {w, {}, {}, Stacking::NotTopmost, Showing::Unchanged, true}},
        {"hidden: never activated",
         HWND_NOTOPMOST,
         0,
         0,
         0,
         0,
         0x83,
         {w, {}, {}, Stacking::NotTopmost, Showing::Hidden, false}},
        {"follower: moved and shown without activation",
         HWND_TOPMOST,
         -300,
         40,
         0,
         0,
         0x51,
         {w, PhysicalPosition{-300, 40}, {}, Stacking::Topmost, Showing::Shown, false}},
        {"a size of 0 is a size",
         HWND_TOPMOST,
         5,
         6,
         0,
         0,
         0x10,
         {w, PhysicalPosition{5, 6}, PhysicalSize{0, 0}, Stacking::Topmost, Showing::Unchanged, false}},
        {"negative sizes count as 0",
         HWND_TOPMOST,
         0,
         0,
         -5,
         70,
         0x12,
         {w, {}, PhysicalSize{0, 70}, Stacking::Topmost, Showing::Unchanged, false}},
        {"no z-order: the band is left alone",
         HWND_TOPMOST,
         0,
         0,
         0,
         0,
         0x17,
         {w, {}, {}, Stacking::Unchanged, Showing::Unchanged, false}},
        {"HWND_TOP: the top of its band",
         0,
         0,
         10,
         0,
         0,
         0x11,
         {w, PhysicalPosition{0, 10}, {}, Stacking::Top, Showing::Unchanged, false}},
        {"show and hide: hidden",
         HWND_TOPMOST,
         0,
         0,
         0,
         0,
         0xC3,
         {w, {}, {}, Stacking::Topmost, Showing::Hidden, false}},
    };
    for (const auto& c : cases) {
        const WindowPosIntent got = decode_window_pos({w, c.insert_after, c.x, c.y, c.cx, c.cy, c.flags});
        EXPECT_TRUE(got == c.expected) << c.name;
    }
}

TEST(Restack, NotTopmostMovesOnlyATopmostWindow) {
    struct Row {
        bool topmost;
        Stacking stacking;
        Restacked expected;
    };
    // The rows pair the four stackings with both bands. The first result is the band afterwards,
    // the second whether the window is restacked. NotTopmost on a window already outside the
    // topmost band gives {false, false}, so it keeps its place among its neighbours.
    const Row rows[] = {
        {false, Stacking::Unchanged, {false, false}},  {true, Stacking::Unchanged, {true, false}},
        {false, Stacking::Top, {false, true}},         {true, Stacking::Top, {true, true}},
        {false, Stacking::Topmost, {true, true}},      {true, Stacking::Topmost, {true, true}},
        {false, Stacking::NotTopmost, {false, false}}, {true, Stacking::NotTopmost, {false, true}},
    };
    for (const auto& r : rows) {
        const Restacked got = restack(r.topmost, r.stacking);
        // A scoped enum has no stream output of its own, hence the cast.
        EXPECT_TRUE(got == r.expected) << static_cast<int>(r.stacking) << " from topmost " << r.topmost;
    }
}

}  // namespace
