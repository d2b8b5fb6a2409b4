/*
 * Drops the fraction first and clamps to the int32_t range afterwards, so −2.5 gives −2 when cut
 * and −3 when rounded.
 */
#include "util/saturate.h"

#include <cmath>
#include <limits>

namespace tavrel_desktop::util {
namespace {

int32_t saturate(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    // The bounds are tested before the cast, because casting an out-of-range double is undefined;
    // 3e9 returns 2147483647.
    if (value <= low) return std::numeric_limits<int32_t>::min();
    if (value >= high) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t trunc_to_i32(double value) { return saturate(std::trunc(value)); }

int32_t round_to_i32(double value) { return saturate(std::round(value)); }

}  // namespace tavrel_desktop::util
