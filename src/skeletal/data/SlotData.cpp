/*
 * Builds a slot's setup record from a name and a shared bone, checking both before assigning
 * either.
 */
#include "skeletal/data/SlotData.h"

#include <utility>

#include "skeletal/data/Exception.h"

SlotData::SlotData(const NullableString& name, std::shared_ptr<BoneData> boneData) {
    if (!name) throw Exception("name cannot be null.");
    if (!boneData) throw Exception("boneData cannot be null.");
    this->name = *name;
    this->boneData = std::move(boneData);
}
