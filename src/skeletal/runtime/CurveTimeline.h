#pragma once

#include <cstddef>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/runtime/Timeline.h"

// A timeline whose values are interpolated between keys. For each pair of
// neighbouring keys it stores the shape of the interpolation: linear,
// stepped, or a cubic Bezier curve pre-sampled into 9 points when it is set,
// so that evaluation is a scan of at most 9 points.
class CurveTimeline : public Timeline {
public:
    static constexpr Int LINEAR = 0;
    static constexpr Int STEPPED = 1;
    static constexpr Int BEZIER = 2;
    static constexpr Int BEZIER_SEGMENTS = 10;
    // One type entry plus 9 points of two values.
    static constexpr Int BEZIER_SIZE = 19;

    explicit CurveTimeline(Int frameCount);

    // Record k (entries 19k to 19k + 18) shapes the way from key k to key
    // k + 1: the type, then for BEZIER the points at parameter 0.1 to 0.9 as
    // x, y pairs. The last key has no record.
    FloatArray curves;

    void apply(Skeleton& skeleton, Float lastTime, Float time, EventList* firedEvents, Float alpha) const override;
    Int get_frameCount() const;
    // The three setters take a key index from 0 to frameCount - 2; any other
    // index has no record and is ignored.
    void setLinear(Int frameIndex);
    void setStepped(Int frameIndex);
    // A Bezier curve from (0, 0) to (1, 1) with the two control points; x is
    // the fraction of time between the keys, y the fraction of the change.
    void setCurve(Int frameIndex, Float cx1, Float cy1, Float cx2, Float cy2);
    // Maps the linear fraction of time between key frameIndex and the next
    // to the fraction of the value change.
    Float getCurvePercent(Int frameIndex, Float percent) const;

protected:
    // The fraction of the way from the key before entry f (of a table with
    // step entries per key) to the key at f, for time, clamped to 0 to 1 and
    // mapped through the curve of the key before. The table is a FloatArray
    // or, where every entry read is known to lie inside it, its values in
    // place (const Float*).
    template <typename Keys>
    Float keyPercent(const Keys& frames, Int f, Int step, Float time) const;

private:
    bool hasRecord(Int frameIndex) const;
};

// Defined here so that the timelines inline them: every key of every
// skeleton passes through them each frame. Both are forced inline: each
// timeline passes keyPercent a constant step, which then divides without a
// division instruction, and a call to the curve would cost about a third of
// what the curve itself costs.
[[gnu::always_inline]] inline Float CurveTimeline::getCurvePercent(Int frameIndex, Float percent) const {
    Int i = frameIndex * BEZIER_SIZE;
    // The key's record, read in place when the table holds it whole; a
    // record past the table's end reads as zeros (linear).
    const std::vector<Float>& table = curves.values();
    Float copied[BEZIER_SIZE];
    const Float* record = copied;
    if (i >= 0 && static_cast<std::size_t>(i) + BEZIER_SIZE <= table.size()) {
        record = table.data() + i;
    } else {
        for (Int k = 0; k < BEZIER_SIZE; ++k) copied[k] = curves[i + k];
    }
    Float type = record[0];
    if (type == LINEAR) return percent;
    if (type == STEPPED) return 0;
    Float x = 0;
    Int k = 1;
    for (; k < BEZIER_SIZE; k += 2) {
        x = record[k];
        if (x >= percent) {
            Float prevX = 0, prevY = 0;
            if (k != 1) {
                prevX = record[k - 2];
                prevY = record[k - 1];
            }
            return prevY + (percent - prevX) * (record[k + 1] - prevY) / (x - prevX);
        }
    }
    Float y = record[k - 1];
    return y + (percent - x) * (1 - y) / (1 - x);
}

template <typename Keys>
[[gnu::always_inline]] inline Float CurveTimeline::keyPercent(const Keys& frames, Int f, Int step, Float time) const {
    Float frameTime = frames[f];
    Float percent = 1 - (time - frameTime) / (frames[f - step] - frameTime);
    if (percent < 0) percent = 0;
    else if (percent > 1) percent = 1;
    return getCurvePercent(f / step - 1, percent);
}
