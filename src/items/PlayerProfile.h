#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

class InventoryItem;

// One player's persistent numbers and carried items: coins, health, the
// levels of health, sword and pet rock, the sword damage derived from them,
// the three item lists of the inventory and the charges of the blacksmith
// upgrades. Experience is one pool for both players (the statics `xp` and
// `targetXP`). The items are shared with the inventory built from the
// profile, which changes their ammunition in place.
class PlayerProfile {
public:
    using ItemList = std::vector<std::shared_ptr<InventoryItem>>;

    PlayerProfile();
    virtual ~PlayerProfile() = default;

    Int coins = 0;
    Float hp = 0;
    Float totalHp = 0;
    Int level_life = 0;
    Int level_strength = 0;
    Int level_rock = 0;
    Float damage = 1.0;
    // The three lists in category order; the very lists below, not copies.
    std::vector<ItemList*> inventory;
    ItemList bombs;
    ItemList potions;
    ItemList diamondItems;
    Int BLACKSMITH_CRITICAL = 0;
    Int BLACKSMITH_POISON = 0;
    Int BLACKSMITH_ELECTRIC = 0;
    Int BLACKSMITH_FIRE = 0;
    Int BLACKSMITH_TURTLE = 0;

    static Int xp;
    static Float targetXP;
    static Int MAX_LEVEL;
    static Int BLACKSMITH_CRITICAL_DAMAGE;
    static Int BLACKSMITH_CRITICAL_CHANCE;
    static Int BLACKSMITH_CRITICAL_TOTAL;
    static Int BLACKSMITH_POISON_DURATION;
    static Int BLACKSMITH_POISON_TOTAL;
    static Float BLACKSMITH_ELECTRIC_DAMAGE;
    static Int BLACKSMITH_ELECTRIC_TOTAL;
    static Int BLACKSMITH_FIRE_DURATION;
    static Int BLACKSMITH_FIRE_DAMAGE;
    static Int BLACKSMITH_FIRE_TOTAL;
    static Float BLACKSMITH_TURTLE_DAMAGE;
    static Int BLACKSMITH_TURTLE_TOTAL;

    // Derives the damage from the sword level and refills health to the
    // total the health level gives; at every level entry and level-up.
    virtual void respawn();
    // A new game's experience: none, the first target.
    static void resetXP();

    // The profile owns lists that `inventory` points into: copying one would
    // leave the copy's `inventory` pointing at the original's lists.
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;
};
