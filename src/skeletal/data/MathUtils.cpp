/*
 * Small numeric helpers; random alone depends on changing state, the process-wide source.
 */
#include "skeletal/data/MathUtils.h"

#include <cmath>
#include <limits>

#include "platform/Random.h"

const Int MathUtils::MAX_INT = std::numeric_limits<Int>::max();
const Int MathUtils::MIN_INT = std::numeric_limits<Int>::min();

Float MathUtils::radToDeg(Float radians) { return radians * (180 / PI); }

Float MathUtils::degToRad(Float degrees) { return degrees * (PI / 180); }

// A not-a-number value fails both tests and comes back unchanged.
Float MathUtils::clamp(Float value, Float min, Float max) {
    if (value < min) return min;
    if (max < value) return max;
    return value;
}

// With range 2, draws below 0.25 give 0, those below 0.75 give 1 and the rest 2.
Int MathUtils::random(Int range) { return floorToInt(Random::next() * range + 0.5); }

Int MathUtils::minInt(Int a, Int b) { return a <= b ? a : b; }

Int MathUtils::maxInt(Int a, Int b) { return a >= b ? a : b; }
