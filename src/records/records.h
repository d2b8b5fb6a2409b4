/*
 * Defines plain value types with member-wise equality and no reading or writing of their own.
 * Numbers start at zero, so a default-made record holds defined values before a reader fills it.
 */
#pragma once
// The records exchanged with pages. Readers and writers are in records/*.h.
#include <cstdint>
#include <string>
#include <vector>

namespace tavrel_desktop::records {

struct ContextMenuItem {
    std::string id;
    std::string label;
    bool operator==(const ContextMenuItem&) const = default;
};

struct ContextMenuPayload {
    double x = 0;
    double y = 0;
    // Equality compares the entries in order, so the same entries rearranged make a different
    // payload.
    std::vector<ContextMenuItem> items;
    bool operator==(const ContextMenuPayload&) const = default;
};

struct MouseSkinOffset {
    double x = 0;
    double y = 0;
    bool operator==(const MouseSkinOffset&) const = default;
};

struct MousePosition {
    int32_t x = 0;
    int32_t y = 0;
    bool visible = true;
    bool operator==(const MousePosition&) const = default;
};

}  // namespace tavrel_desktop::records
