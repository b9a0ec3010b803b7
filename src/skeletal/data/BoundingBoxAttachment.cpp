/*
 * Turns a bone-space polygon into world points by applying the bone's matrix, then its position
 * plus the caller's offset.
 */
#include "skeletal/data/BoundingBoxAttachment.h"

#include "skeletal/runtime/Bone.h"

BoundingBoxAttachment::BoundingBoxAttachment(const NullableString& name) : Attachment(name) {}

void BoundingBoxAttachment::computeWorldVertices(Float x, Float y, const Bone& bone,
                                                 FloatArray& worldVertices) const {
    Int n = vertices.length();
    if (n == 0) return;
    x += bone.worldX;
    y += bone.worldY;
    // A lone last coordinate pairs with 0, since reads past the end yield 0.
    for (Int i = 0; i < n; i += 2) {
        Float px = vertices[i];
        Float py = vertices[i + 1];
        worldVertices.set(i, (px * bone.m00 + py * bone.m01) + x);
        worldVertices.set(i + 1, (px * bone.m10 + py * bone.m11) + y);
    }
}
