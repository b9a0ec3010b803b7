#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "skeletal/data/NullableString.h"

class SkeletonData;
class SkeletonJson;

// The parsed trees of the skeleton files that Rig reads, one per distinct
// text, kept for the life of the process. Every enemy of a kind reads the
// same file, and parsing it is most of the cost of making its skeleton; the
// skeleton data, bound to the reader's own attachment loader, is still built
// anew from the tree on every read. The key is the whole text, so a file
// changed on disk is parsed again, never read from an older tree.
//
// The animations are the exception: a skeleton read from a kept text takes
// the animations of the first skeleton read from it at the same scale. An
// animation names bones, slots, constraints and events by their place in
// the file, which every skeleton of the text shares, and nothing changes it
// once it is read, so one set of key tables poses every skeleton of a kind,
// and a frame of many of them reads those tables from cache instead of a
// copy each. An animation that deforms meshes refers to its own skeleton's
// attachments and stays each skeleton's own.
class SkeletonFileCache {
public:
    SkeletonFileCache() = delete;

    // What reader.readSkeletonData(text, name) returns, with the text parsed
    // only the first time and the animations lent as above. A text that does
    // not parse, or whose skeleton the reader rejects, raises the same error
    // and is not kept.
    static std::shared_ptr<SkeletonData> read(SkeletonJson& reader, const std::string& text,
                                              const NullableString& name);
    // The number of texts kept (tests).
    static std::size_t size();
};
