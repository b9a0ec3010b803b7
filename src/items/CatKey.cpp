#include "items/CatKey.h"

#include "world/Sprites.h"

CatKey::CatKey() { type = Sprites::CAT_KEY; }
