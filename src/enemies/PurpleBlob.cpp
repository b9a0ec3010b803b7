#include "enemies/PurpleBlob.h"

#include "world/Sprites.h"

PurpleBlob::PurpleBlob() { type = Sprites::PURPLE_BLOB; }
