/*
 * Switches content protection on for a set of windows before a capture and off again afterwards.
 * The toolbar is handled apart: protect_for_capture returns its flag, and the caller passes that
 * to unprotect_after_capture, so a toolbar that is protected at all times stays so.
 */
#include "screenshot/protection.h"

#include "state/toolbar_state.h"
#include "window/labels.h"

namespace tavrel_desktop::screenshot {
namespace {

bool toolbar_always_protected(const fw::AppHandle& app) {
    return app.state<state::ToolbarState>().protected_.read_or_fail("toolbar's protected");
}

}  // namespace

void set_window_protected(const fw::AppHandle& app, const std::string& label, bool on) {
    if (const auto window = app.get_window(label)) window->set_content_protected(on);
}

bool protect_for_capture(const fw::AppHandle& app, std::span<const std::string> labels) {
    for (const std::string& label : labels) set_window_protected(app, label, true);
    const bool always = toolbar_always_protected(app);
    if (!always) set_window_protected(app, window::label::toolbar, true);
    return always;
}

void unprotect_after_capture(const fw::AppHandle& app, std::span<const std::string> labels,
                             bool toolbar_always_protected) {
    for (const std::string& label : labels) set_window_protected(app, label, false);
    // Goes by the flag handed in, not a fresh read, so a setting changed during the capture cannot
    // make the two calls disagree.
    if (!toolbar_always_protected) set_window_protected(app, window::label::toolbar, false);
}

}  // namespace tavrel_desktop::screenshot
