#pragma once
// The countdown timer window.
#include "fw/app.h"

namespace tavrel_desktop::window {

/// Opens the countdown when it is closed and closes it when it is open.
void toggle_countdown_window(const fw::AppHandle& app);

}  // namespace tavrel_desktop::window
