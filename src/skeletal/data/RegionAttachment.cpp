/*
 * Turns a rectangle's size, scale, rotation and position into four corners in bone space and
 * stores four matching texture corners. Both lists use the same corner order, so entry k of one
 * belongs to entry k of the other. Drawing then needs only the bone's matrix and the stored
 * corners.
 */
#include "skeletal/data/RegionAttachment.h"

#include <cmath>

#include "skeletal/data/ArrayUtils.h"
#include "skeletal/data/MathUtils.h"
#include "skeletal/runtime/Bone.h"

RegionAttachment::RegionAttachment(const NullableString& name)
    : Attachment(name, Kind::Region), offset(ArrayUtils::allocFloat(8)), uvs(ArrayUtils::allocFloat(8)) {}

void RegionAttachment::setUVs(Float u, Float v, Float u2, Float v2, bool rotate) {
    // Rotation shifts the assignment by one corner: corner 2 gets the (u, v2) that corner 1 has
    // otherwise, and corner 1 gets corner 4's.
    if (rotate) {
        uvs.set(X2, u);
        uvs.set(Y2, v2);
        uvs.set(X3, u);
        uvs.set(Y3, v);
        uvs.set(X4, u2);
        uvs.set(Y4, v);
        uvs.set(X1, u2);
        uvs.set(Y1, v2);
    } else {
        uvs.set(X1, u);
        uvs.set(Y1, v2);
        uvs.set(X2, u);
        uvs.set(Y2, v);
        uvs.set(X3, u2);
        uvs.set(Y3, v);
        uvs.set(X4, u2);
        uvs.set(Y4, v2);
    }
}

void RegionAttachment::updateOffset() {
    // Skeleton units per region pixel: width 50 over 100 original pixels at scaleX 2 gives 1.
    Float sx = width / regionOriginalWidth * scaleX;
    Float sy = height / regionOriginalHeight * scaleY;
    // Half the width is taken off to centre the whole image: with those numbers and an offset of
    // 10 pixels, lx is 10 - 50 = -40.
    Float lx = regionOffsetX * sx + width * -0.5 * scaleX;
    Float ly = regionOffsetY * sy + height * -0.5 * scaleY;
    Float lx2 = lx + regionWidth * sx;
    Float ly2 = ly + regionHeight * sy;
    Float rad = rotation * MathUtils::PI / 180;
    Float c = std::cos(rad);
    Float s = std::sin(rad);
    offset.set(X1, (lx * c + x) - ly * s);
    offset.set(Y1, lx * s + (ly * c + y));
    offset.set(X2, (lx * c + x) - ly2 * s);
    offset.set(Y2, lx * s + (ly2 * c + y));
    offset.set(X3, (lx2 * c + x) - ly2 * s);
    offset.set(Y3, (ly2 * c + y) + lx2 * s);
    offset.set(X4, (lx2 * c + x) - ly * s);
    offset.set(Y4, lx2 * s + (ly * c + y));
}

void RegionAttachment::computeWorldVertices(Float x, Float y, const Bone& bone, FloatArray& worldVertices) const {
    Float corners[8];
    computeWorldVertices(x, y, bone, corners);
    for (Int k = 0; k < 8; ++k) worldVertices.set(k, corners[k]);
}

bool RegionAttachment::isDrawable() const { return ArrayUtils::allFinite(offset) && ArrayUtils::allFinite(uvs); }
