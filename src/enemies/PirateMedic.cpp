#include "enemies/PirateMedic.h"

#include "world/Sprites.h"

PirateMedic::PirateMedic() { type = Sprites::PIRATE_MEDIC; }
