#pragma once
// Converting floating-point pixel values to 32-bit integers the way the host's geometry
// rules ask: saturating at the bounds, not-a-number as 0.
#include <cstdint>

namespace tavrel_desktop::util {

/// Cut toward zero.
int32_t trunc_to_i32(double value);
/// Rounded half away from zero.
int32_t round_to_i32(double value);

}  // namespace tavrel_desktop::util
