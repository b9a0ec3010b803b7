#pragma once

#include "platform/Numbers.h"

// Numeric helpers of the skeletal-animation runtime. Angles inside the
// runtime are degrees; PI is the double nearest to pi.
class MathUtils {
public:
    MathUtils() = delete;

    static constexpr Float PI = 3.141592653589793;
    static const Int MAX_INT;
    static const Int MIN_INT;

    // The quotient is formed first, so radToDeg(PI) is exactly 180.
    static Float radToDeg(Float radians);
    static Float degToRad(Float degrees);
    // The lower bound is tested first: with min > max the result is min for
    // values below min and max for all others.
    static Float clamp(Float value, Float min, Float max);
    // floor(r * range + 0.5) for r uniform in [0, 1) from the process-wide
    // random source: 0 to range inclusive, the end values half as likely.
    static Int random(Int range);
    static Int minInt(Int a, Int b);
    static Int maxInt(Int a, Int b);
};
