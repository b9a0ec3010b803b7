#include "enemies/Pouncer.h"

#include "world/Sprites.h"

Pouncer::Pouncer() { type = Sprites::POUNCER; }
