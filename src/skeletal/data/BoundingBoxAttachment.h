#pragma once

#include "platform/Numbers.h"
#include "skeletal/data/Attachment.h"
#include "skeletal/data/GrowableArray.h"

class Bone;

// A polygon that follows one bone (hit areas); never drawn.
class BoundingBoxAttachment : public Attachment {
public:
    explicit BoundingBoxAttachment(const NullableString& name);

    // x, y pairs in bone space, already scaled.
    FloatArray vertices;

    // One world point per polygon point, each moved by (x, y); with no
    // points nothing is written.
    void computeWorldVertices(Float x, Float y, const Bone& bone, FloatArray& worldVertices) const;
};
