#pragma once

#include <memory>

#include "platform/Numbers.h"

class InventoryItem;
class PlayerProfile;

// One player's item selector (stand-in: it has no items yet; it remembers
// whether it is open and where its panel was last drawn).
class Inventory {
public:
    explicit Inventory(std::shared_ptr<PlayerProfile> playerProfile);
    virtual ~Inventory() = default;

    std::shared_ptr<InventoryItem> CURRENT_ITEM;
    Int selectedCategory = 0;
    bool open = false;
    // The screen point of the last draw.
    Float drawnX = 0, drawnY = 0;

    virtual void start() { open = true; }
    // The picture of the current item; -1 without one.
    virtual Int getCurrentImage() { return -1; }
    virtual void changeItemCategory(Int direction);
    virtual void changeItem(Int /*direction*/) {}
    virtual void update() {}
    virtual void draw(Float x, Float y);

private:
    std::shared_ptr<PlayerProfile> playerProfile_;
};
