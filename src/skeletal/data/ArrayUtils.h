#pragma once

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

// Array helpers of the skeletal-animation runtime. Frame tables and vertex
// buffers are allocated once at full length and then filled in place.
class ArrayUtils {
public:
    ArrayUtils() = delete;

    // n zeros.
    static FloatArray allocFloat(Int n);
    // n null entries.
    static StringArray allocString(Int n);
    // True when no value is infinite or not-a-number. The renderer skips an
    // attachment whose vertices or texture coordinates fail this test.
    static bool allFinite(const FloatArray& values);
};
