#pragma once

#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

// Geometry shared by the two mesh attachment kinds.
class MeshGeometry {
public:
    MeshGeometry() = delete;

    // uvs from regionUVs mapped into the page rectangle (u, v)-(u2, v2); with
    // rotate the region's axes are exchanged and the second runs backwards.
    // uvs is reused in place when its length already fits.
    static void updateUVs(const FloatArray& regionUVs, Float u, Float v, Float u2, Float v2, bool rotate,
                          FloatArray& uvs);
    // Raises SkeletalError naming the attachment when the uv count is not two
    // per point or a triangle index names no point.
    static void validate(const FloatArray& regionUVs, const IntArray& triangles, Int pointCount,
                         const std::string& kind, const std::string& name);
};
