#include "context_menu/context_menu.h"

#include "records/context_menu.h"
#include "window/builders.h"
#include "window/labels.h"
#include "window/text_scale.h"

namespace tavrel_desktop::context_menu {

void create_context_menu_window(const fw::AppHandle& app, bool protect,
                                const records::ContextMenuPayload& payload) {
    if (app.get_window(window::label::context_menu)) return;
    // The page reads its entries from this global before its own scripts run.
    const std::string script = "window.context_menu_items = " +
                               records::serialize_context_menu_items(payload.items);
    auto builder = window::overlay(window::label::context_menu, "/context_menu");
    builder.closable = true;
    builder.accept_first_mouse = true;
    builder.always_on_top = true;
    builder.content_protected = protect;
    builder.initialization_script = script;
    builder.position = fw::LogicalPosition{payload.x - 12, payload.y - 12};
    const fw::Window window = app.build_window(builder);
    window.set_size(fw::LogicalSize{104, 140});
    window::apply_text_scale_zoom(window);
}

}  // namespace tavrel_desktop::context_menu
