#include "items/CatKeyBasket.h"

#include "world/Sprites.h"

CatKeyBasket::CatKeyBasket() { type = Sprites::CAT_KEY_BASKET; }
