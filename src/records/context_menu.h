#pragma once
// The context menu's records: read from the toolbar page's payload, written back for the
// context-menu page.
#include <string>
#include <vector>

#include "records/json_reading.h"
#include "records/records.h"

namespace tavrel_desktop::records {

/// `ContextMenuItem::deserialize`: {"id","label"} or ["id","label"].
Reading<ContextMenuItem> deserialize_context_menu_item(const fw::Json& value);
/// The elements of a JSON array, in order; the first refused element refuses the list.
Reading<std::vector<ContextMenuItem>> deserialize_context_menu_items(const fw::Json& array);
/// `ContextMenuPayload::deserialize`: {"x","y","items"} or [x, y, items].
Reading<ContextMenuPayload> deserialize_context_menu_payload(const fw::Json& value);

/// `ContextMenuItem::serialize`: appends {"id":…,"label":…} to `out`.
void serialize_context_menu_item(const ContextMenuItem& item, std::string& out);
/// Compact JSON array of the entries, in order, non-ASCII text as UTF-8.
std::string serialize_context_menu_items(const std::vector<ContextMenuItem>& items);

}  // namespace tavrel_desktop::records
