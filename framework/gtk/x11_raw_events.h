#pragma once
// Raw input events of XInput 2.2 on the root window: what the devices themselves do,
// reported whichever window is under the pointer, also while another client grabs.
#include <initializer_list>
#include <optional>

#include "x11_connection.h"

namespace fw::gtk {

/// Selects the raw `events` (XI_Raw*) of every master device on the root window; gives the
/// extension's opcode, or none when the server has no XInput 2.2 or refuses. Call holding
/// the connection's lock.
std::optional<int> select_raw_events(X11Connection& x, std::initializer_list<int> events);

}  // namespace fw::gtk
