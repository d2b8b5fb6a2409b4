#include "catalogue_fixture.h"

#include <sstream>

namespace tavrel_desktop::window::testing {
namespace {

// The branch is chosen at compile time, since a position has no width and a size has no x.
template <class T> std::string pair_text(const std::optional<T>& value) {
    if (!value) return "-";
    std::ostringstream out;
    if constexpr (std::is_same_v<T, fw::LogicalPosition>)
        out << value->x << "," << value->y;
    else
        out << value->width << "x" << value->height;
    return out.str();
}

}  // namespace

std::string describe(const fw::WindowBuilder& b) {
    std::ostringstream out;
    out << "route=" << b.route << " title=" << b.title.value_or("-") << " resizable=" << b.resizable
        << " closable=" << b.closable << " skip_taskbar=" << b.skip_taskbar
        << " transparent=" << b.transparent << " decorations=" << b.decorations
        << " on_top=" << b.always_on_top << " visible=" << b.visible << " focused=" << b.focused
        << " protected=" << b.content_protected << " first_click=" << b.accept_first_mouse
        << " center=" << b.center << " position=" << pair_text(b.position)
        << " size=" << pair_text(b.inner_size) << " min=" << pair_text(b.min_inner_size)
        << " script=" << b.initialization_script.value_or("-");
    return out.str();
}

std::vector<nlohmann::ordered_json> calls_named(const fw::sim::SimDesktop& desktop,
                                                const std::string& call, fw::Hwnd hwnd) {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& c : desktop.calls())
        if (c.value("call", "") == call && c.value("hwnd", fw::Hwnd{0}) == hwnd) found.push_back(c);
    return found;
}

}  // namespace tavrel_desktop::window::testing
