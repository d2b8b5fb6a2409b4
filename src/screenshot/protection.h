#pragma once
// Keeping some of our windows out of a capture while it is taken.
#include <span>
#include <string>

#include "fw/app.h"

namespace tavrel_desktop::screenshot {

/// Turns content protection on or off for the window `label`, when it exists.
void set_window_protected(const fw::AppHandle& app, const std::string& label, bool on);

/// Protects each window of `labels` in order, then the toolbar unless the presenter keeps
/// it out of captures at all times (`protected`, read once under its lock). Returns the
/// `protected` flag as read. Failure for a missing `ToolbarState` or a poisoned flag.
bool protect_for_capture(const fw::AppHandle& app, std::span<const std::string> labels);

/// Undoes protect_for_capture, given the flag it returned.
void unprotect_after_capture(const fw::AppHandle& app, std::span<const std::string> labels,
                             bool toolbar_always_protected);

}  // namespace tavrel_desktop::screenshot
