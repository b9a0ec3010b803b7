#pragma once

#include <memory>

#include "platform/Numbers.h"
#include "skeletal/data/Attachment.h"
#include "skeletal/data/GrowableArray.h"
#include "skeletal/runtime/Bone.h"

class AtlasRegion;

// A textured rectangle that follows one bone: one region of an atlas page.
// The loader sets the texture coordinates and the region fields, the reader
// sets position, scale, rotation, size and colour and calls updateOffset,
// and from then on only computeWorldVertices runs, once per draw.
class RegionAttachment : public Attachment {
public:
    // Index of corner k's x and y in offset, uvs and the world vertices.
    static constexpr Int X1 = 0;
    static constexpr Int Y1 = 1;
    static constexpr Int X2 = 2;
    static constexpr Int Y2 = 3;
    static constexpr Int X3 = 4;
    static constexpr Int Y3 = 5;
    static constexpr Int X4 = 6;
    static constexpr Int Y4 = 7;

    explicit RegionAttachment(const NullableString& name);

    // What every draw reads comes first, near the object's type and kind.
    // The four corners in bone space (written by updateOffset).
    FloatArray offset;
    // The four corners' texture coordinates (written by setUVs).
    FloatArray uvs;
    // The atlas region whose page image is drawn.
    std::shared_ptr<AtlasRegion> rendererObject;
    // Centre of the image in the bone's space (already scaled).
    Float x = 0;
    Float y = 0;
    Float scaleX = 1;
    Float scaleY = 1;
    // Degrees.
    Float rotation = 0;
    // Size of the whole (unpacked) image in skeleton units.
    Float width = 0;
    Float height = 0;
    Float r = 1;
    Float g = 1;
    Float b = 1;
    Float a = 1;
    // The atlas region name the attachment was made from.
    NullableString path;
    // Pixels: where the packed rectangle sits inside the whole image, from
    // the corner that becomes corner 1.
    Float regionOffsetX = 0;
    Float regionOffsetY = 0;
    Float regionWidth = 0;
    Float regionHeight = 0;
    Float regionOriginalWidth = 0;
    Float regionOriginalHeight = 0;

    void setUVs(Float u, Float v, Float u2, Float v2, bool rotate);
    // Must run after any of the position, size or region fields changes.
    void updateOffset();
    // Writes the four world corners, each moved by (x, y), into entries 0
    // to 7 of worldVertices (grown to 8 when shorter).
    void computeWorldVertices(Float x, Float y, const Bone& bone, FloatArray& worldVertices) const;
    // The same corners into a plain array, for the renderer's every draw.
    void computeWorldVertices(Float x, Float y, const Bone& bone, Float (&worldVertices)[8]) const;

    // False when a corner or a texture coordinate is not finite (an atlas
    // region whose whole size is 0, say): the renderer skips such an
    // attachment.
    bool isDrawable() const;
};

// Defined here so that the renderer inlines it and converts the corners
// as they are computed: it runs for every region of every skeleton drawn.
inline void RegionAttachment::computeWorldVertices(Float x, Float y, const Bone& bone,
                                                   Float (&worldVertices)[8]) const {
    x += bone.worldX;
    y += bone.worldY;
    // A shorter offset list reads as zeros past its end.
    const std::vector<Float>& corners = offset.values();
    const bool whole = corners.size() >= 8;
    for (Int k = 0; k < 8; k += 2) {
        Float ox = whole ? corners[static_cast<std::size_t>(k)] : offset[k];
        Float oy = whole ? corners[static_cast<std::size_t>(k) + 1] : offset[k + 1];
        worldVertices[k] = (ox * bone.m00 + oy * bone.m01) + x;
        worldVertices[k + 1] = (ox * bone.m10 + oy * bone.m11) + y;
    }
}
