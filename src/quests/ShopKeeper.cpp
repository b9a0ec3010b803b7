#include "quests/ShopKeeper.h"

#include "world/Sprites.h"

ShopKeeper::ShopKeeper() { type = Sprites::SHOP_KEEPER; }
