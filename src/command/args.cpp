// The kinds of keyed argument and the refusal texts.
#include "command/args.h"

#include <limits>

#include "hotkey/row_reader.h"
#include "records/context_menu.h"
#include "records/mouse_records.h"

namespace tavrel_desktop::command {

std::string command_not_found(std::string_view name) {
    return "command " + std::string(name) + " not found";
}

// The reason may be a whole sentence of its own. For a missing key `k` of command `c`,
// read_argument produces "invalid args `k` for command `c`: command c missing required key k".
std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason) {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
           "`: " + std::string(reason);
}

std::string missing_required_key(std::string_view command, std::string_view key) {
    return "command " + std::string(command) + " missing required key " + std::string(key);
}

namespace kind {

Reading<bool> Flag::read(const fw::Json& v) { return records::read_bool(v); }

Reading<double> Number::read(const fw::Json& v) { return records::read_f64(v); }

// Tells a wrong type from a wrong value: 5.0 and "5" are refused as not being integers, while -1
// and 4294967296 are integers out of range.
Reading<uint32_t> U32::read(const fw::Json& v) {
    if (!v.is_number_integer()) return Reading<uint32_t>::refused(records::invalid_type(v, "u32"));
    // Each integer is compared in the form it is stored in; an unsigned value above the int64_t
    // range could turn negative if read as signed.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= std::numeric_limits<uint32_t>::max()
                          : v.get<int64_t>() >= 0 &&
                                v.get<int64_t>() <= std::numeric_limits<uint32_t>::max();
    if (!fits) return Reading<uint32_t>::refused(records::invalid_value(v, "u32"));
    // The value is known to be non-negative here, so reading it as unsigned is right for both
    // stored forms.
    return static_cast<uint32_t>(v.get<uint64_t>());
}

Reading<std::string> Text::read(const fw::Json& v) { return records::read_string(v); }

Reading<std::string_view> TextInPlace::read(const fw::Json& v) {
    if (!v.is_string()) {
        return Reading<std::string_view>::refused(records::invalid_type(v, "a borrowed string"));
    }
    // Taken by reference, since a view of a copied string would dangle once the copy was gone.
    return std::string_view(v.get_ref<const std::string&>());
}

Reading<records::ContextMenuPayload> Payload::read(const fw::Json& v) {
    return records::deserialize_context_menu_payload(v);
}

Reading<records::MouseSkinOffset> Offset::read(const fw::Json& v) {
    return records::deserialize_mouse_skin_offset(v);
}

// The first bad row refuses the whole list with that row's reason, and no partial list is
// returned. An empty array is a valid, empty list.
Reading<std::vector<hotkey::Hotkey>> Hotkeys::read(const fw::Json& v) {
    using Result = Reading<std::vector<hotkey::Hotkey>>;
    if (!v.is_array()) return Result::refused(records::invalid_type(v, "a sequence"));
    std::vector<hotkey::Hotkey> rows;
    rows.reserve(v.size());
    for (const fw::Json& element : v) {
        auto row = hotkey::read_hotkey(element);
        if (!row.ok()) return Result::refused(row.reason());
        rows.push_back(std::move(row).take());
    }
    return rows;
}

}  // namespace kind
}  // namespace tavrel_desktop::command
