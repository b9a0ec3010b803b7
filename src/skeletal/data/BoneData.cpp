/*
 * Builds a bone from its name and shares ownership of its parent.
 */
#include "skeletal/data/BoneData.h"

#include <utility>

#include "skeletal/data/Exception.h"

BoneData::BoneData(const NullableString& name, std::shared_ptr<BoneData> parent) {
    if (!name) throw Exception("name cannot be null.");
    this->name = *name;
    this->parent = std::move(parent);
}
