#include "items/Loot.h"

#include "player/Player.h"
#include "world/Utils.h"

Loot::Loot(Int type) {
    lootType = type == -1 ? Utils::randomInt(TOTAL_LOOT) : type;
    if (lootType == LOOT_COIN) {
        fileName = "coinLoot";
        width = height = 26;
    } else if (lootType == LOOT_SMALL_COIN_BAG) {
        fileName = "loot0001";
        width = 28;
        height = 34;
    }
    alignment = 48;
    layer = 4;
    weight = 0.5;
    canSplash = true;
    canBubble = true;
}

void Loot::collectMe(const std::shared_ptr<GameObject>& collector) {
    auto* player = dynamic_cast<Player*>(collector.get());
    if (!player) return;
    if (lootType == LOOT_COIN) player->getCoin(1);
    else if (lootType == LOOT_SMALL_COIN_BAG) player->getCoin(3);
}
