#pragma once

#include "world/GameObject.h"

// A dropped coin or coin bag (stand-in: the kinds, the constructor's image
// choice and a collect hook; the items-in-play work gives it its throw,
// bounce and pick-up).
class Loot : public GameObject {
public:
    static constexpr Int LOOT_COIN = 0;
    static constexpr Int LOOT_SMALL_COIN_BAG = 1;
    static constexpr Int TOTAL_LOOT = 2;
    static constexpr Int LOOT_DIAMOND = 99;

    explicit Loot(Int lootType = -1);

    // Gives the collector its reward; subclasses replace it.
    virtual void collectMe(const std::shared_ptr<GameObject>& collector);

    Int lootType = 0;
};
