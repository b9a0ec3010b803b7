#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/Numbers.h"

class Atlas;
class SkeletonData;

// What every Rig of one skeleton read at one scale shares: the atlas (its
// pages with their images, its regions) and the skeleton data (bones, slots,
// skins with their attachments, their corner lists and texture coordinates,
// events, animations). None of it changes once read; each Rig poses a
// Skeleton of its own over it. A frame of many skeletons of one kind so
// reads one set of attachments and regions instead of a copy per skeleton,
// and a new skeleton of a kind in use reads neither file's contents again.
//
// Only Rigs hold a kind; the table that finds them watches them weakly, so
// a kind lives while a Rig holds it. A Rig still reads both files when it is
// made: a kind is taken only while its files read as they did and its page
// images are not disposed; otherwise a new kind is read (the Rigs of the old
// one keep theirs).
//
// The kind's atlas holds one use of each of its page images. The last Rig
// to let go decides what happens to them, as a Rig alone did with its own
// atlas: release with dispose disposes the atlas (an image is disposed once
// no other atlas uses it); without, the atlas's uses are dropped and the
// image stays in the asset cache for the next skeleton.
class RigKind {
public:
    // The asset folder of every skeleton's atlas, skeleton and page images.
    static inline const std::string FOLDER = "art/sprites/animated/";

    // The kind of that name and scale a Rig holds, when its atlas and
    // skeleton texts are these and its page images are not disposed;
    // otherwise a new kind read from them, found by later Rigs. Raises the
    // atlas and skeleton readers' errors (no kind is kept then).
    static std::shared_ptr<RigKind> acquire(const std::string& name, Float scale, const std::string& atlasText,
                                            const std::string& skeletonText);
    // Lets go of the Rig's hold and empties it; with dispose, and when it is
    // the last hold, disposes the atlas first. Nothing for an empty hold.
    static void release(std::shared_ptr<RigKind>& hold, bool dispose);
    // The number of kinds the table finds, each held by some Rig (tests).
    static std::size_t live();

    RigKind(std::shared_ptr<Atlas> atlas, std::shared_ptr<SkeletonData> skeletonData, std::string atlasText,
            std::string skeletonText);
    RigKind(const RigKind&) = delete;
    RigKind& operator=(const RigKind&) = delete;

    const std::shared_ptr<Atlas> atlas;
    const std::shared_ptr<SkeletonData> skeletonData;

private:
    // The texts read, to tell whether the files still read the same.
    const std::string atlasText_;
    const std::string skeletonText_;
};
