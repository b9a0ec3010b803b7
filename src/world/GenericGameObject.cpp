#include "world/GenericGameObject.h"

#include "world/Sprites.h"

GenericGameObject::GenericGameObject() { type = Sprites::GENERIC_GAME_OBJECT; }
