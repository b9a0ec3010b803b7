/*
 * Computes the world positions of a mesh whose points are each pulled by several bones. The bones
 * array holds, point by point, a count and then that many bone indices; weights holds x, y and
 * weight per influence. For example, bones {2, 4, 7, 1, 4} describes two points and three
 * influences, so weights needs nine values. Posing, counting and validation all walk this same
 * layout.
 */
#include "skeletal/data/SkinnedMeshAttachment.h"

#include <algorithm>

#include "skeletal/data/ArrayUtils.h"
#include "skeletal/data/MeshGeometry.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

SkinnedMeshAttachment::SkinnedMeshAttachment(const NullableString& name) : Attachment(name, Kind::SkinnedMesh) {}

void SkinnedMeshAttachment::updateUVs() {
    MeshGeometry::updateUVs(regionUVs, regionU, regionV, regionU2, regionV2, regionRotate, uvs);
}

void SkinnedMeshAttachment::computeWorldVertices(Float x, Float y, const Slot& slot,
                                                 FloatArray& worldVertices) const {
    const auto& skeletonBones = slot.bone->skeleton->bones;
    const Int boneCount = static_cast<Int>(skeletonBones.size());
    const FloatArray& deform = slot.attachmentVertices;
    const bool deformed = !deform.empty();
    const Int length = bones.length();
    Int v = 0, b = 0, f = 0, w = 0;
    while (v < length) {
        Int n = bones[v++];
        Float wx = 0, wy = 0;
        // The loop header moves v, b and f together, so skipping a bad bone index below still
        // keeps weights and offsets aligned with the next influence.
        for (Int k = 0; k < n && v < length; k++, v++, b += 3, f += 2) {
            Int index = bones[v];
            if (index < 0 || index >= boneCount) continue;
            const Bone& bone = *skeletonBones[static_cast<std::size_t>(index)];
            Float vx = weights[b];
            Float vy = weights[b + 1];
            Float weight = weights[b + 2];
            // Deformation offsets come in x, y pairs per influence, not per point, and apply in
            // the bone's space before its transform.
            if (deformed) {
                vx += deform[f];
                vy += deform[f + 1];
            }
            wx += (bone.worldX + (vx * bone.m00 + vy * bone.m01)) * weight;
            wy += (bone.worldY + (vx * bone.m10 + vy * bone.m11)) * weight;
        }
        // A point with no influences has a zero sum and lands at (x, y).
        worldVertices.set(w, wx + x);
        worldVertices.set(w + 1, wy + y);
        w += 2;
    }
}

Int SkinnedMeshAttachment::pointCount() const {
    Int points = 0;
    for (Int v = 0, length = bones.length(); v < length; points++) {
        Int n = bones[v];
        v += 1 + (n > 0 ? (n < length ? n : length) : 0);
    }
    return points;
}

void SkinnedMeshAttachment::validate(Int boneCount) const {
    const std::string kind = "skinned mesh attachment: ";
    Int influences = 0;
    for (Int v = 0, length = bones.length(); v < length;) {
        // Comparing with the entries left avoids adding a huge count to v, which could overflow.
        Int n = bones[v++];
        // A count of 0 or less stands alone: a point with no influences.
        if (n > length - v) throw SkeletalError("Influence count out of range in " + kind + name);
        for (Int end = v + std::max(n, 0); v < end; v++, influences++) {
            Int index = bones[v];
            if (index < 0 || index >= boneCount) throw SkeletalError("Bone index out of range in " + kind + name);
        }
    }
    // The 64-bit product cannot overflow for large influence counts.
    if (static_cast<long long>(weights.length()) != 3LL * influences)
        throw SkeletalError("Weight count does not match the influences in " + kind + name);
    MeshGeometry::validate(regionUVs, triangles, pointCount(), "skinned mesh attachment", name);
}

bool SkinnedMeshAttachment::isDrawable() const {
    return ArrayUtils::allFinite(weights) && ArrayUtils::allFinite(uvs);
}
