/*
 * Creates arrays of a given length and checks number arrays for non-finite values.
 */
#include "skeletal/data/ArrayUtils.h"

#include <cmath>

FloatArray ArrayUtils::allocFloat(Int n) { return FloatArray(n); }

StringArray ArrayUtils::allocString(Int n) { return StringArray(n); }

bool ArrayUtils::allFinite(const FloatArray& values) {
    for (Float value : values)
        if (!std::isfinite(value)) return false;
    // An empty array passes.
    return true;
}
