#include "platform/Numbers.h"

#include <cmath>
#include <limits>

Int toInt(Float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<Float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<Float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

Int floorToInt(Float value) { return toInt(std::floor(value)); }
