/*
 * Copies the constraint's name and refuses an absent one.
 */
#include "skeletal/data/IkConstraintData.h"

#include "skeletal/data/Exception.h"

IkConstraintData::IkConstraintData(const NullableString& name) {
    if (!name) throw Exception("name cannot be null.");
    this->name = *name;
}
