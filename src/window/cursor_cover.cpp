/*
 * Decides whether the pointer overlay must give way. Three kinds of evidence are combined: the
 * class of the foreground window, a few pop-ups looked up by class and title and tested against a
 * point, and the existence of our spotlight or magnifier. No result is kept here, so each call
 * asks the desktop afresh.
 */
#include "window/cursor_cover.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "fw/desktop.h"
#include "window/labels.h"

namespace tavrel_desktop::window {
namespace {

constexpr int class_name_units = 256;

// Compared whole and case-sensitively with the foreground window's class name.
const std::array<std::string, 10> shell_classes = {
    "Open With",
    "Shell_Flyout",
    "LauncherTipWnd",
    "Shell_SystemDialog",
    "MultitaskingViewFrame",
    "NotifyIconOverflowWindow",
    "Windows.UI.Core.CoreWindow",
    "XamlExplorerHostIslandWindow",
    "XamlExplorerHostIslandWindow_WASDK",
    "TopLevelWindowForOverflowXamlIsland",
};

struct Popup {
    std::string class_name;
    std::optional<std::string> title;
};

// In the order they are searched: the notification centre, the input switcher, windowed
// XAML pop-ups and the taskbar's thumbnails.
const std::array<Popup, 4> popups = {{
    {"Windows.UI.Core.CoreWindow", "新通知"},
    {"Shell_InputSwitchTopLevelWindow", std::nullopt},
    {"Xaml_WindowedPopupClass", std::nullopt},
    {"TaskListThumbnailWnd", std::nullopt},
}};

// Edges do not count: for a rectangle from 0 to 100, x = 1 to 99 is inside, 0 and 100 are not.
bool strictly_inside(fw::Point point, const fw::Rect& rect) {
    return rect.left < point.x && point.x < rect.right && rect.top < point.y && point.y < rect.bottom;
}

bool popup_hit(fw::DesktopServices& desktop, const Popup& popup, fw::Point point) {
    // Only the one window this search returns is tested, even if others share the class.
    const fw::Hwnd found = desktop.find_window(popup.class_name, popup.title);
    if (found == 0 || !desktop.is_window_visible(found)) return false;
    const auto rect = desktop.get_window_rect(found);
    return rect && strictly_inside(point, *rect);
}

}  // namespace

bool shell_in_front(fw::DesktopServices& desktop) {
    const fw::Hwnd foreground = desktop.get_foreground_window();
    // Without a foreground window the name is empty and matches no entry.
    const std::string name = foreground ? desktop.get_class_name(foreground, class_name_units) : "";
    return std::find(shell_classes.begin(), shell_classes.end(), name) != shell_classes.end();
}

bool popup_over(fw::DesktopServices& desktop, fw::Point point) {
    return std::any_of(popups.begin(), popups.end(),
                       [&](const Popup& popup) { return popup_hit(desktop, popup, point); });
}

// The follower passes the overlay's top-left corner as the point, not the pointer's own position.
bool cursor_covered(const fw::AppHandle& app, fw::Point point) {
    // The class test always runs; the window searches stop at the first hit.
    const bool shell = shell_in_front(app.desktop());
    return popup_over(app.desktop(), point) || app.get_window(label::spotlight) ||
           app.get_window(label::magnifier) || shell;
}

}  // namespace tavrel_desktop::window
