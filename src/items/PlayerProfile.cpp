#include "items/PlayerProfile.h"

#include "items/InventoryItem.h"

Int PlayerProfile::xp = 0;
Float PlayerProfile::targetXP = 50.0;
Int PlayerProfile::MAX_LEVEL = 13;
Int PlayerProfile::BLACKSMITH_CRITICAL_DAMAGE = 100;
Int PlayerProfile::BLACKSMITH_CRITICAL_CHANCE = 20;
Int PlayerProfile::BLACKSMITH_CRITICAL_TOTAL = 100;
Int PlayerProfile::BLACKSMITH_POISON_DURATION = 120;
Int PlayerProfile::BLACKSMITH_POISON_TOTAL = 100;
Float PlayerProfile::BLACKSMITH_ELECTRIC_DAMAGE = 1.0;
Int PlayerProfile::BLACKSMITH_ELECTRIC_TOTAL = 100;
Int PlayerProfile::BLACKSMITH_FIRE_DURATION = 180;
Int PlayerProfile::BLACKSMITH_FIRE_DAMAGE = 1;
Int PlayerProfile::BLACKSMITH_FIRE_TOTAL = 100;
Float PlayerProfile::BLACKSMITH_TURTLE_DAMAGE = 1.0;
Int PlayerProfile::BLACKSMITH_TURTLE_TOTAL = 100;

PlayerProfile::PlayerProfile() {
    for (Int id : {1, 4, 2}) bombs.push_back(std::make_shared<InventoryItem>(id));
    for (Int id : {6, 7}) potions.push_back(std::make_shared<InventoryItem>(id));
    diamondItems.push_back(std::make_shared<InventoryItem>(-1));
    inventory = {&bombs, &potions, &diamondItems};
}

void PlayerProfile::respawn() {
    damage = level_strength * 0.3 + 1;
    hp = level_life + 14;
    totalHp = hp;
}

void PlayerProfile::resetXP() {
    xp = 0;
    targetXP = 50;
}
