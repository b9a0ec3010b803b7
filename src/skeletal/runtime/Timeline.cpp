/*
 * Sizes key tables: the product is formed in long long and capped at FloatArray::MAX_LENGTH before
 * it narrows.
 */
#include "skeletal/runtime/Timeline.h"

#include <algorithm>

#include "skeletal/data/GrowableArray.h"

Int Timeline::tableLength(Int keyCount, Int entriesPerKey) {
    if (keyCount <= 0 || entriesPerKey <= 0) return 0;
    long long length = static_cast<long long>(keyCount) * entriesPerKey;
    return static_cast<Int>(std::min<long long>(length, FloatArray::MAX_LENGTH));
}
