#pragma once
// The pointer's records: the skin's hot spot read from the canvas page, the pointer
// position written for the spotlight and magnifier pages.
#include "records/json_reading.h"
#include "records/records.h"

namespace tavrel_desktop::records {

/// `MouseSkinOffset::deserialize`: {"x","y"} or [x, y].
Reading<MouseSkinOffset> deserialize_mouse_skin_offset(const fw::Json& value);

/// `MousePosition::serialize`: {"x":…,"y":…,"visible":…} in that order.
fw::Json serialize_mouse_position(const MousePosition& position);

}  // namespace tavrel_desktop::records
