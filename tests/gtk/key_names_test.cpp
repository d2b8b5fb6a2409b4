// Key names of accelerators as X key symbols.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "x11_shortcuts.h"

namespace fw::gtk {
namespace {

// Looks accelerator key names up with keysym_for_key and compares the results with X11's
// constants. Letter case does not matter: "A" must give XK_a, the unshifted symbol, just as "z"
// gives XK_z.
TEST(KeyNames, AcceleratorKeysMapToKeySymbols) {
    const std::pair<const char*, unsigned long> cases[] = {
        {"A", XK_a},
        {"z", XK_z},
        {"0", XK_0},
        {"9", XK_9},
        {"Space", XK_space},
        {"F1", XK_F1},
        {"F12", XK_F12},
        {"F24", XK_F24},
        {"Up", XK_Up},
        {"Left", XK_Left},
        {"Escape", XK_Escape},
        {"Enter", XK_Return},
        {"PageDown", XK_Page_Down},
        {"Minus", XK_minus},
        {"Tab", XK_Tab},
    };
    for (const auto& [name, symbol] : cases) EXPECT_EQ(keysym_for_key(name), symbol) << name;
}

// Zero is X's NoSymbol. "F0" sits just below F1, so the number after the F needs a lower bound.
TEST(KeyNames, UnknownNamesHaveNoSymbol) {
    for (const char* name : {"", "F0", "NoSuchKey"}) EXPECT_EQ(keysym_for_key(name), 0u) << name;
}

}  // namespace
}  // namespace fw::gtk
