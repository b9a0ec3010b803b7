#pragma once

#include <string>

#include "skeletal/data/NullableString.h"

// The base of the four attachment kinds (RegionAttachment,
// BoundingBoxAttachment, MeshAttachment, SkinnedMeshAttachment). Skins own
// attachments; slots refer to the one they show. Each kind has its own
// computeWorldVertices; callers find the kind with dynamic_cast, or with
// kind where it is read thousands of times a frame (the renderer).
class Attachment {
public:
    // What the object is made as: the kind whose constructor ran (a class
    // derived from a kind keeps its kind), Other for anything else.
    enum class Kind : unsigned char { Other, Region, Mesh, SkinnedMesh };

    // Raises Exception "name cannot be null."; the empty name is accepted.
    explicit Attachment(const NullableString& name, Kind kind = Kind::Other);
    virtual ~Attachment() = default;

    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // First, beside the object's type, so that telling the kind reads the
    // line that a call through the object reads anyway.
    const Kind kind;
    std::string name;

    virtual std::string toString() const { return name; }
};
