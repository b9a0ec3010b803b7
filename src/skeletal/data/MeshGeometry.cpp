/*
 * Maps mesh texture coordinates onto an atlas page and checks a mesh's lists against each other,
 * working only on the arguments passed in.
 */
#include "skeletal/data/MeshGeometry.h"

#include "skeletal/data/SkeletalError.h"

void MeshGeometry::updateUVs(const FloatArray& regionUVs, Float u, Float v, Float u2, Float v2, bool rotate,
                             FloatArray& uvs) {
    Float w = u2 - u;
    Float h = v2 - v;
    Int n = regionUVs.length();
    if (uvs.length() != n) uvs = FloatArray();
    for (Int i = 0; i < n; i += 2) {
        // With u = 0, v = 0, w = h = 1, the pair (0.25, 0.1) becomes (0.1, 0.75) when rotated.
        if (rotate) {
            uvs.set(i, u + regionUVs[i + 1] * w);
            uvs.set(i + 1, (v + h) - regionUVs[i] * h);
        } else {
            uvs.set(i, u + regionUVs[i] * w);
            uvs.set(i + 1, v + regionUVs[i + 1] * h);
        }
    }
}

void MeshGeometry::validate(const FloatArray& regionUVs, const IntArray& triangles, Int pointCount,
                            const std::string& kind, const std::string& name) {
    // The count is doubled in 64 bits so that a large one cannot wrap.
    if (static_cast<long long>(regionUVs.length()) != 2LL * pointCount)
        throw SkeletalError("UV count does not match the point count in " + kind + ": " + name);
    for (Int index : triangles)
        if (index < 0 || index >= pointCount)
            throw SkeletalError("Triangle index out of range in " + kind + ": " + name);
}
