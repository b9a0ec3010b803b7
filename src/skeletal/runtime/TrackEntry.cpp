/*
 * Labels a track entry, reading the name only when an animation is set.
 */
#include "skeletal/runtime/TrackEntry.h"

#include "skeletal/runtime/Animation.h"

std::string TrackEntry::toString() const { return animation ? animation->name : "<none>"; }
