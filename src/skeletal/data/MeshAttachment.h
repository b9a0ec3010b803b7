#pragma once

#include <memory>

#include "platform/Numbers.h"
#include "skeletal/data/Attachment.h"
#include "skeletal/data/GrowableArray.h"

class AtlasRegion;
class Slot;

// Textured triangles whose points lie in the space of the slot's bone. A
// deform timeline may replace the points through the slot's
// attachmentVertices.
class MeshAttachment : public Attachment {
public:
    explicit MeshAttachment(const NullableString& name);

    // x, y pairs in bone space, already scaled.
    FloatArray vertices;
    // Page texture coordinates per point (written by updateUVs).
    FloatArray uvs;
    // Texture coordinates per point, 0 to 1 across the region, as read.
    FloatArray regionUVs;
    // Point indices, three per triangle.
    IntArray triangles;
    // Values (two per point) of the leading points that form the outline.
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

    // Maps regionUVs into the page rectangle; reuses uvs when its length fits.
    void updateUVs();
    // One world point per mesh point, each moved by (x, y). The slot's
    // attachmentVertices replace vertices when their length matches.
    void computeWorldVertices(Float x, Float y, const Slot& slot, FloatArray& worldVertices) const;

    // Checks what the file gave against itself, once, right after reading:
    // one uv pair per point and every triangle index naming a point. Raises
    // SkeletalError naming the attachment on the first fault.
    void validate() const;
    // False when a point or a texture coordinate is not finite.
    bool isDrawable() const;
};
