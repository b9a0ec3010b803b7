#include "enemies/Armadillo.h"

#include "world/Sprites.h"

Armadillo::Armadillo(Int /*variant*/) { type = Sprites::ARMADILLO; }
