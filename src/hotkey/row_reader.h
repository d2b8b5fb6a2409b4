#pragma once
// The hotkey table's row form: {"name","value","conflict"} or [name, value, conflict].
#include "fw/command.h"
#include "hotkey/hotkey_row.h"
#include "records/json_reading.h"

namespace tavrel_desktop::hotkey {

/// Reads one row; the reason uses the messages of records/json_reading.h.
records::Reading<Hotkey> read_hotkey(const fw::Json& value);
/// The row's JSON form: the members name, value (null for none) and conflict, in order.
fw::Json hotkey_to_json(const Hotkey& row);

}  // namespace tavrel_desktop::hotkey
