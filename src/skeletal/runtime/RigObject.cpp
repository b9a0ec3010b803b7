#include "skeletal/runtime/RigObject.h"

#include "world/Sprites.h"

RigObject::RigObject() { type = Sprites::RIG_OBJECT; }
