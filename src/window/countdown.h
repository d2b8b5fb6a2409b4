#pragma once
// The countdown timer window.
#include "fw/app.h"

namespace tavrel_desktop::window {

/// Opens the countdown when it is closed and closes it when it is open.
void toggle_countdown_window(const fw::AppHandle& app);

/// Has the countdown's window made ahead, so that it opens at once.
void make_countdown_ahead(const fw::AppHandle& app);

}  // namespace tavrel_desktop::window
