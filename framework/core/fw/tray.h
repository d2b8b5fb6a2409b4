#pragma once
// The tray icon's model: tooltip, picture and menu; and the events it reports.
#include <string>
#include <variant>
#include <vector>

namespace fw {

struct MenuItem {
    std::string id;
    std::string title;
};
struct MenuSeparator {};
using MenuEntry = std::variant<MenuItem, MenuSeparator>;

struct TrayMenu {
    std::vector<MenuEntry> entries;
};

struct TrayIcon {
    std::string id = "main";
    std::string tooltip;
    std::string icon_path;  ///< resource name of the picture
    TrayMenu menu;
};

struct TrayMenuClick {
    std::string id;
};
struct TrayLeftClick {};
struct TrayRightClick {};
struct TrayDoubleClick {};

struct TrayEvent {
    std::string tray_id;
    std::variant<TrayMenuClick, TrayLeftClick, TrayRightClick, TrayDoubleClick> kind;
};

}  // namespace fw
