// Key names of accelerators ("A", "5", "Space", "F5", "Up", ...) as X key symbols.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cctype>
#include <string>
#include <string_view>

#include "x11_shortcuts.h"

namespace fw::gtk {
namespace {

struct NamedKey {
    std::string_view name;
    KeySym symbol;
};

constexpr NamedKey named_keys[] = {
    {"Space", XK_space},
    {"Enter", XK_Return},
    {"Return", XK_Return},
    {"Tab", XK_Tab},
    {"Escape", XK_Escape},
    {"Esc", XK_Escape},
    {"Backspace", XK_BackSpace},
    {"Delete", XK_Delete},
    {"Insert", XK_Insert},
    {"Home", XK_Home},
    {"End", XK_End},
    {"PageUp", XK_Page_Up},
    {"PageDown", XK_Page_Down},
    {"Up", XK_Up},
    {"Down", XK_Down},
    {"Left", XK_Left},
    {"Right", XK_Right},
    {"Minus", XK_minus},
    {"Equal", XK_equal},
    {"Comma", XK_comma},
    {"Period", XK_period},
    {"Slash", XK_slash},
    {"Backslash", XK_backslash},
    {"Semicolon", XK_semicolon},
    {"Quote", XK_apostrophe},
    {"BracketLeft", XK_bracketleft},
    {"BracketRight", XK_bracketright},
    {"Backquote", XK_grave},
    {"PrintScreen", XK_Print},
};

}  // namespace

// Tries a single character, the table, function keys and last X's own key names. The result is
// NoSymbol (0) when nothing matches.
unsigned long keysym_for_key(const std::string& key) {
    if (key.size() == 1) {
        const auto c = static_cast<unsigned char>(key[0]);
        // X has separate symbols for "a" and "A", and Latin letters and digits equal their
        // character codes, so "A" gives 0x61.
        if (std::isalnum(c)) return static_cast<KeySym>(std::tolower(c));
        const char text[2] = {key[0], '\0'};
        return XStringToKeysym(text);
    }
    for (const auto& k : named_keys)
        if (k.name == key) return k.symbol;
    if (key.size() <= 3 && key[0] == 'F') {
        const int n = std::atoi(key.c_str() + 1);
        // The symbols are consecutive: "F12" gives n = 12 and XK_F1 + 11. For "Foo" atoi returns
        // 0, so it falls through.
        if (n >= 1 && n <= 24) return static_cast<KeySym>(XK_F1 + n - 1);
    }
    return XStringToKeysym(key.c_str());
}

}  // namespace fw::gtk
