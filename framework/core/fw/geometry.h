#pragma once
// Coordinates: physical pixels of a monitor and logical pixels (physical / scale factor).
#include <cstdint>
#include <optional>
#include <string>

namespace fw {

struct LogicalPosition {
    double x = 0, y = 0;
    bool operator==(const LogicalPosition&) const = default;
};
struct LogicalSize {
    double width = 0, height = 0;
    bool operator==(const LogicalSize&) const = default;
};
struct PhysicalPosition {
    int32_t x = 0, y = 0;
};
struct PhysicalSize {
    uint32_t width = 0, height = 0;
};

// Declared before Monitor, whose defaulted comparison uses them (clang insists).
inline bool operator==(const PhysicalPosition& a, const PhysicalPosition& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const PhysicalSize& a, const PhysicalSize& b) {
    return a.width == b.width && a.height == b.height;
}

/// A monitor as the desktop reports it: physical pixels and its own scale factor.
struct Monitor {
    std::optional<std::string> name;
    PhysicalSize size;
    PhysicalPosition position;
    double scale_factor = 1.0;
    bool operator==(const Monitor&) const = default;
};

}  // namespace fw
