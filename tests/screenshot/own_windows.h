#pragma once
// Our windows on the simulated desktop, placed where a test wants them (scale 1.0).
#include <string>

#include "fw/native.h"
#include "fw/window_builder.h"

namespace tavrel_test {

inline fw::WindowBuilder own_window(const std::string& label, fw::Rect rect, bool on_top = true) {
    fw::WindowBuilder builder;
    builder.label = label;
    builder.route = "/" + label;
    builder.position = fw::LogicalPosition{static_cast<double>(rect.left), static_cast<double>(rect.top)};
    builder.inner_size = fw::LogicalSize{static_cast<double>(rect.right - rect.left),
                                         static_cast<double>(rect.bottom - rect.top)};
    builder.always_on_top = on_top;
    builder.focused = false;
    builder.decorations = false;
    return builder;
}

}  // namespace tavrel_test
