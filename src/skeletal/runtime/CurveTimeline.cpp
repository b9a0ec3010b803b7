/*
 * Stores the interpolation shape between neighbouring keys, one fixed-size record per pair. The
 * setters fill the records, and getCurvePercent reads them during playback.
 */
#include "skeletal/runtime/CurveTimeline.h"

CurveTimeline::CurveTimeline(Int frameCount) : curves(tableLength(frameCount - 1, BEZIER_SIZE)) {}

void CurveTimeline::apply(Skeleton&, Float, Float, EventList*, Float) const {}

// Derived from the records: 3 keys have 2 records, 38 entries, and 38 / 19 + 1 is 3. An empty
// table therefore reports 1.
Int CurveTimeline::get_frameCount() const { return curves.length() / BEZIER_SIZE + 1; }

bool CurveTimeline::hasRecord(Int frameIndex) const {
    return frameIndex >= 0 && frameIndex < get_frameCount() - 1;
}

void CurveTimeline::setLinear(Int frameIndex) {
    if (hasRecord(frameIndex)) curves.set(frameIndex * BEZIER_SIZE, LINEAR);
}

void CurveTimeline::setStepped(Int frameIndex) {
    if (hasRecord(frameIndex)) curves.set(frameIndex * BEZIER_SIZE, STEPPED);
}

void CurveTimeline::setCurve(Int frameIndex, Float cx1, Float cy1, Float cx2, Float cy2) {
    if (!hasRecord(frameIndex)) return;
    // Forward differencing in BEZIER_SEGMENTS steps of the curve parameter.
    Float subdiv1 = 1.0 / BEZIER_SEGMENTS, subdiv2 = subdiv1 * subdiv1, subdiv3 = subdiv2 * subdiv1;
    // Sets up the first, second and third differences of the cubic, so that each further point
    // costs only additions. Control points (1/3, 1/3) and (2/3, 2/3) make the higher differences 0
    // and give points 0.1, 0.2 up to 0.9.
    Float pre1 = 3 * subdiv1, pre2 = 3 * subdiv2, pre4 = 6 * subdiv2, pre5 = 6 * subdiv3;
    Float tmp1x = -cx1 * 2 + cx2, tmp1y = -cy1 * 2 + cy2;
    Float tmp2x = (cx1 - cx2) * 3 + 1, tmp2y = (cy1 - cy2) * 3 + 1;
    Float dfx = cx1 * pre1 + tmp1x * pre2 + tmp2x * subdiv3;
    Float dfy = cy1 * pre1 + tmp1y * pre2 + tmp2y * subdiv3;
    Float ddfx = tmp1x * pre4 + tmp2x * pre5, ddfy = tmp1y * pre4 + tmp2y * pre5;
    Float dddfx = tmp2x * pre5, dddfy = tmp2y * pre5;

    Int i = frameIndex * BEZIER_SIZE;
    curves.set(i++, BEZIER);
    Float x = dfx, y = dfy;
    // Writes the 9 inner points only; the ends (0, 0) and (1, 1) are implied by getCurvePercent.
    for (Int n = i + BEZIER_SIZE - 1; i < n; i += 2) {
        curves.set(i, x);
        curves.set(i + 1, y);
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        x += dfx;
        y += dfy;
    }
}
