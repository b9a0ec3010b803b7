#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

class TexturePack;

// One item a player carries or a shop offers. The constructor holds the table
// of the twenty-one item kinds and fills every field from the id; the
// picture index refers to the pack given (the overlay pack by default, which
// the inventory panel draws from).
class InventoryItem {
public:
    explicit InventoryItem(Int item, const std::shared_ptr<TexturePack>& pack = nullptr);

    Int ammo = 0;
    Int cost = 0;
    Int diamondCost = 0;
    Int image = 0;
    Int item = 0;
    Int height = 0;
    // The shop keeper's spring of the highlighted item.
    Float y = 0;
    Float ySpeed = 0;
    Float yTarget = 0;
    Int max = 0;
    std::string name;
};
