/*
 * Stores the kind and copies the name, refusing an absent one.
 */
#include "skeletal/data/Attachment.h"

#include "skeletal/data/Exception.h"

Attachment::Attachment(const NullableString& name, Kind kind) : kind(kind) {
    if (!name) throw Exception("name cannot be null.");
    this->name = *name;
}
