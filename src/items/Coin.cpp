#include "items/Coin.h"

#include "world/Sprites.h"

Coin::Coin() { type = Sprites::COIN; }
