// Answers of the bodies that return a value, and the unregistered-state failure.
#include "command/binder.h"

#include "hotkey/row_reader.h"
#include "records/mouse_records.h"

namespace tavrel_desktop::command::bind {

// Must not return: State::read dereferences the state right after this call, relying on the
// failure to unwind past it.
void state_not_managed(const std::string& command) {
    fw::fail("state not managed for field `state` on command `" + command +
             "`: the state must be registered before the command is used");
}

fw::Json to_answer(const records::MousePosition& position) {
    return records::serialize_mouse_position(position);
}

fw::Json to_answer(const hotkey::Hotkey& row) { return hotkey::hotkey_to_json(row); }

fw::Json to_answer(const std::vector<hotkey::Hotkey>& rows) {
    // Starts as an array, so an empty list is answered as [] and not as null.
    fw::Json list = fw::Json::array();
    for (const auto& row : rows) list.push_back(hotkey::hotkey_to_json(row));
    return list;
}

}  // namespace tavrel_desktop::command::bind
