#pragma once

#include <memory>

#include "platform/Numbers.h"
#include "skeletal/data/Attachment.h"
#include "skeletal/data/GrowableArray.h"

class AtlasRegion;
class Slot;

// Textured triangles whose every point is a weighted blend of its positions
// relative to several bones, so that the image stretches between bones. A
// deform timeline may offset each influence through the slot's
// attachmentVertices.
class SkinnedMeshAttachment : public Attachment {
public:
    explicit SkinnedMeshAttachment(const NullableString& name);

    // Per point: the number n of influences, then n indices into the
    // skeleton's bones.
    IntArray bones;
    // Per influence: x and y in that bone's space (already scaled) and the
    // weight.
    FloatArray weights;
    FloatArray uvs;
    FloatArray regionUVs;
    IntArray triangles;
    Int hullLength = 0;
    Float r = 1;
    Float g = 1;
    Float b = 1;
    Float a = 1;
    NullableString path;
    std::shared_ptr<AtlasRegion> rendererObject;
    Float regionU = 0;
    Float regionV = 0;
    Float regionU2 = 0;
    Float regionV2 = 0;
    bool regionRotate = false;
    Float regionOffsetX = 0;
    Float regionOffsetY = 0;
    Float regionWidth = 0;
    Float regionHeight = 0;
    Float regionOriginalWidth = 0;
    Float regionOriginalHeight = 0;
    IntArray edges;
    Float width = 0;
    Float height = 0;

    void updateUVs();
    // One world point per mesh point. Influences naming a bone the skeleton
    // does not have are skipped (validate refuses them when read).
    void computeWorldVertices(Float x, Float y, const Slot& slot, FloatArray& worldVertices) const;

    // The number of points: the counts met while walking bones.
    Int pointCount() const;
    // Checks what the file gave, once, right after reading, against the
    // number of bones of the skeleton data: influence counts that fit,
    // every bone index naming a bone, three weights per influence, one uv
    // pair per point and every triangle index naming a point. Raises
    // SkeletalError naming the attachment on the first fault.
    void validate(Int boneCount) const;
    bool isDrawable() const;
};
