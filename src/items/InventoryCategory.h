#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

class InventoryItem;
class PlayerProfile;

// One category of the inventory carousel: its slot, its eased position and
// scale, its items (the very objects of the profile's list of that category)
// and its own selected item.
class InventoryCategory {
public:
    InventoryCategory(Int type, const PlayerProfile& profile);

    Float x = 0;
    // The slot: -75 left, 0 centre, 75 right.
    Float targetX = 0;
    // The item's vertical offset: -18 at rest, kicked by 90 on a change.
    Float y = -18;
    Float scale = 1.0;
    std::vector<std::shared_ptr<InventoryItem>> items;
    // Index in `items` of the category's selected item.
    Int selectedCategory = 0;
};
