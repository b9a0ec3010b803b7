/*
 * Fills a category with its share of the profile's items and places it directly in its slot, with
 * position and target equal so nothing moves at first.
 */
#include "items/InventoryCategory.h"

#include "items/PlayerProfile.h"

InventoryCategory::InventoryCategory(Int type, const PlayerProfile& profile) {
    switch (type) {
        case 0:
            items = profile.bombs;
            x = targetX = 0;
            break;
        case 1:
            items = profile.potions;
            x = targetX = 75;
            break;
        case 2:
            items = profile.diamondItems;
            x = targetX = -75;
            break;
        // Other types keep an empty list in the centre slot.
        default:
            break;
    }
}
