/*
 * Places a mesh in the world through its slot's bone and maps its texture coordinates into the
 * atlas region. updateUVs reads the region fields, so they must be set first, and it must run
 * again after they change.
 */
#include "skeletal/data/MeshAttachment.h"

#include "skeletal/data/ArrayUtils.h"
#include "skeletal/data/MeshGeometry.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Slot.h"

MeshAttachment::MeshAttachment(const NullableString& name) : Attachment(name, Kind::Mesh) {}

void MeshAttachment::updateUVs() {
    MeshGeometry::updateUVs(regionUVs, regionU, regionV, regionU2, regionV2, regionRotate, uvs);
}

void MeshAttachment::computeWorldVertices(Float x, Float y, const Slot& slot, FloatArray& worldVertices) const {
    Int n = vertices.length();
    if (n == 0) return;
    const Bone& bone = *slot.bone;
    x += bone.worldX;
    y += bone.worldY;
    // The slot's vertices replace the mesh's own only when the counts match; 6 values against 8
    // leave the whole mesh undeformed.
    const FloatArray& source = slot.attachmentVertices.length() == n ? slot.attachmentVertices : vertices;
    for (Int i = 0; i < n; i += 2) {
        Float vx = source[i];
        Float vy = source[i + 1];
        worldVertices.set(i, (vx * bone.m00 + vy * bone.m01) + x);
        worldVertices.set(i + 1, (vx * bone.m10 + vy * bone.m11) + y);
    }
}

void MeshAttachment::validate() const {
    // Tested before the halving below, which would hide a stray coordinate: 7 / 2 gives 3.
    if (vertices.length() % 2 != 0) throw SkeletalError("Odd vertex count in mesh attachment: " + name);
    MeshGeometry::validate(regionUVs, triangles, vertices.length() / 2, "mesh attachment", name);
}

bool MeshAttachment::isDrawable() const { return ArrayUtils::allFinite(vertices) && ArrayUtils::allFinite(uvs); }
