/*
 * Carries out the toolbar and canvas commands by looking windows up by label and changing those
 * that exist; a missing window is skipped. The protected flag in ToolbarState is shared:
 * set_toolbar_protected writes it, and the commands that open the extra toolbar window and the
 * context menu read it and pass it on to the new window.
 */
#include "command/toolbar.h"

#include <cmath>

#include "context_menu/context_menu.h"
#include "hotkey/hotkey.h"
#include "util/saturate.h"
#include "window/canvas.h"
#include "window/labels.h"
#include "window/window.h"

namespace tavrel_desktop::command {
namespace {

constexpr fw::LogicalSize collapsed_size{80, 80};
constexpr fw::LogicalSize expanded_size{618, 110};
/// Expanding moves the left edge by the growth in width, so the right edge stays put.
constexpr int64_t expand_step = 538;

int32_t to_logical(double physical, double scale) { return util::round_to_i32(physical / scale); }

void close_if_open(const fw::AppHandle& app, const char* label) {
    if (auto window = app.get_window(label)) window->close();
}

// Fails on a poisoned value, and since callers evaluate it as an argument, no window is created
// then.
bool read_protected(state::ToolbarState& toolbar) {
    return toolbar.protected_.read_or_fail("toolbar's protected");
}

}  // namespace

void set_toolbar_expand(const fw::AppHandle& app, bool expand) {
    if (auto toolbar = app.get_window(window::label::toolbar)) {
        const double scale = toolbar->scale_factor();
        // Refuses zero, NaN, infinity, subnormal and negative scales before anything is divided by
        // them.
        if (!std::isnormal(scale) || scale < 0) fw::fail("invalid toolbar scale factor");
        // An already expanded toolbar must stop here, or each repeated call would shift it another
        // 538 to the left.
        if (expand && to_logical(toolbar->inner_size().width, scale) >= expand_step) return;
        const auto position = toolbar->inner_position();
        // Widened to 64 bits so that the step below cannot overflow near the ends of the 32-bit
        // range.
        const int64_t x = to_logical(position.x, scale);
        const int32_t y = to_logical(position.y, scale);
        toolbar->set_size(expand ? expanded_size : collapsed_size);
        // A collapsed toolbar at x 1000 ends at 1080; expanded it starts at 462, and 462 + 618 is
        // 1080 again.
        const int64_t moved = expand ? x - expand_step : x + expand_step;
        toolbar->set_position(fw::LogicalPosition{static_cast<double>(moved), static_cast<double>(y)});
    }
    if (!expand) {
        close_if_open(app, window::label::magnifier);
        close_if_open(app, window::label::spotlight);
    }
}

void set_toolbar_visible(state::ToolbarState& toolbar, bool visible) {
    toolbar.visible.set_unless_poisoned(visible);
}

void set_toolbar_always_visible(state::ToolbarState& toolbar, bool visible) {
    toolbar.always_visible.set_unless_poisoned(visible);
}

void set_toolbar_protected(const fw::AppHandle& app, state::ToolbarState& toolbar, bool protect) {
    // Stored even when there is no toolbar window, so windows opened later still follow it.
    toolbar.protected_.set_unless_poisoned(protect);
    if (auto window = app.get_window(window::label::toolbar)) window->set_content_protected(protect);
}

void open_toolbar_more_window(const fw::AppHandle& app, state::ToolbarState& toolbar,
                              const std::string& tools, double width, double height, double x, double y) {
    window::create_toolbar_more_window(app, read_protected(toolbar), tools, width, height, x, y);
}

void open_context_menu(const fw::AppHandle& app, state::ToolbarState& toolbar,
                       const records::ContextMenuPayload& payload) {
    context_menu::create_context_menu_window(app, read_protected(toolbar), payload);
}

void set_canvas_visible(const fw::AppHandle& app, bool visible) {
    // Showing the canvas only takes the screenshot window off the top, while hiding the canvas
    // closes it.
    if (auto zoom = app.get_window(window::label::screenshot)) {
        if (visible)
            zoom->set_always_on_top(false);
        else
            zoom->close();
    }
    hotkey::set_canvas_hotkeys(app, visible);
    window::set_canvas_window_visible(app, visible);
}

void set_canvas_ignore_cursor_events(const fw::AppHandle& app, bool ignore) {
    if (auto canvas = app.get_window(window::label::canvas)) {
        canvas->set_ignore_cursor_events(ignore);
        // The canvas stays on top only while it lets pointer events through.
        canvas->set_always_on_top(ignore);
    }
}

}  // namespace tavrel_desktop::command
