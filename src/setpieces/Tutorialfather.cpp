#include "setpieces/Tutorialfather.h"

#include "world/Sprites.h"

Tutorialfather::Tutorialfather() { type = Sprites::FATHER; }
