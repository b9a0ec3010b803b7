#pragma once

#include <string>

#include "skeletal/data/NullableString.h"

// The base of the four attachment kinds (RegionAttachment,
// BoundingBoxAttachment, MeshAttachment, SkinnedMeshAttachment). Skins own
// attachments; slots refer to the one they show. Each kind has its own
// computeWorldVertices; callers find the kind with dynamic_cast.
class Attachment {
public:
    // Raises Exception "name cannot be null."; the empty name is accepted.
    explicit Attachment(const NullableString& name);
    virtual ~Attachment() = default;

    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    std::string name;

    virtual std::string toString() const { return name; }
};
