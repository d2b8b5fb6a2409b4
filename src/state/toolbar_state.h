#pragma once
// The toolbar's three switches, each behind a lock of its own.
#include "fw/poison.h"

namespace tavrel_desktop::state {

struct ToolbarState {
    fw::Poisonable<bool> visible{false};        ///< the floating toolbar is wanted
    fw::Poisonable<bool> protected_{false};     ///< its windows stay out of captures
    fw::Poisonable<bool> always_visible{true};  ///< stays over full-screen windows
};

}  // namespace tavrel_desktop::state
