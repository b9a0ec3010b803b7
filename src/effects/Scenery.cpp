#include "effects/Scenery.h"

Scenery::Scenery(Int id) { type = id; }
