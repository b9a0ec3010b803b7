#include "enemies/ShieldGenerator.h"

#include "world/Sprites.h"

ShieldGenerator::ShieldGenerator() { type = Sprites::SHIELD_GENERATOR; }
