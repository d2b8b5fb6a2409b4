#pragma once
// The toolbar's right-click menu.
#include "fw/app.h"
#include "records/records.h"

namespace tavrel_desktop::context_menu {

/// Opens the menu with the payload's entries, its corner 12 logical pixels up and left of
/// (x, y) so that the pointer stands inside it. Nothing when a menu is open: the payload is
/// dropped and the open menu keeps its entries and place. The menu closes when it loses
/// the focus.
void create_context_menu_window(const fw::AppHandle& app, bool protect,
                                const records::ContextMenuPayload& payload);

}  // namespace tavrel_desktop::context_menu
