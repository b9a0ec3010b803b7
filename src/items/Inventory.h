#pragma once

#include <memory>
#include <vector>

#include "items/InventoryCategory.h"
#include "platform/Numbers.h"

class InventoryItem;
class PlayerProfile;

// One player character's item selector: a carousel of three categories
// (bombs, potions, diamond items) that opens over the player's head. Left and
// right turn the carousel, up and down step through the selected category's
// items; CURRENT_ITEM is the item the player uses. Each category holds the
// very items of the profile's list, so ammunition and additions and removals
// are the profile's too. Built anew with every player character; the items
// carry over in the profile.
class Inventory {
public:
    static constexpr Int INVENTORY_CATEGORY_BOMB = 0;
    static constexpr Int INVENTORY_CATEGORY_POTION = 1;
    static constexpr Int INVENTORY_CATEGORY_GIRAFFE = 2;

    static constexpr Int ITEM_BOMB_NORMAL = 1;
    static constexpr Int ITEM_BOMB_SUNSHINE = 2;
    static constexpr Int ITEM_BOMB_POISON = 3;
    static constexpr Int ITEM_BOMB_STICKY = 4;
    static constexpr Int ITEM_BOMB_CLUSTER = 5;
    static constexpr Int ITEM_POTION_HEALTH_SMALL = 6;
    static constexpr Int ITEM_POTION_HEALTH_LARGE = 7;
    static constexpr Int ITEM_POTION_INVINCIBLE = 8;
    static constexpr Int ITEM_POTION_DOUBLE_XP = 9;
    static constexpr Int ITEM_POTION_DOUBLE_DAMAGE = 10;
    static constexpr Int ITEM_DIAMOND_ONE = 11;
    static constexpr Int ITEM_DIAMOND_TWO = 12;
    static constexpr Int ITEM_DIAMOND_THREE = 13;
    static constexpr Int ITEM_DIAMOND_FOUR = 14;
    static constexpr Int ITEM_DIAMOND_FIVE = 15;
    static constexpr Int ITEM_DIAMOND_SIX = 16;
    static constexpr Int ITEM_DIAMOND_SEVEN = 17;
    static constexpr Int ITEM_DIAMOND_EIGHT = 18;
    static constexpr Int ITEM_DIAMOND_NINE = 19;
    static constexpr Int ITEM_DIAMOND_TEN = 20;
    static constexpr Int ITEM_EMPTY = -1;

    explicit Inventory(const std::shared_ptr<PlayerProfile>& playerProfile);
    virtual ~Inventory() = default;

    // The selected item of the selected category; null when it is empty.
    std::shared_ptr<InventoryItem> CURRENT_ITEM;
    std::vector<InventoryCategory> categories;
    Float bgScale = 1.0;
    Float bgScaleSpeed = 1.0;
    Float itemScale = 1.0;
    Float itemScaleSpeed = 1.0;
    // Phase, in radians, of the bobbing of the two arrows.
    Float arrowPulse = 1.0;
    Float itemYOffset = 1.0;
    Int BG = -1;
    Int SELECTOR = -1;
    Int TRIANGLE = -1;
    Int AMMO_BG = -1;
    Int selectedCategory = 0;
    Float selectorScale = 1.0;
    Float arrowScale = 1.0;
    Float arrowScaleSpeed = 0.0;
    Float selectorScaleSpeed = 1.0;
    std::shared_ptr<PlayerProfile> playerProfile;
    // After an item change the neighbouring items show instead of the arrows.
    bool showOtherItems = false;

    // Opens the panel.
    virtual void start();
    // CURRENT_ITEM's picture, or -1 without a current item.
    virtual Int getCurrentImage();
    // One step toward the category.
    virtual void setCategory(Int category);
    // Selects the category of an item id and, when held, that item.
    virtual void setItem(Int item);
    // Turns the carousel one slot per unit of direction.
    virtual void changeItemCategory(Int direction);
    virtual void changeItem(Int direction);
    // Eases the panel's animation values; once per frame while open.
    virtual void update();
    // Changes the ammunition; an item that runs out is removed (bombs and
    // potions), and none holds more than its max.
    virtual void updateItemAmmo(const std::shared_ptr<InventoryItem>& item, Int amount);
    virtual void removeInventoryItem(Int item);
    // Adds ammunition, making the item when the kind is not held; no cap.
    virtual void giveInventoryItem(Int item, Int amount);
    virtual std::shared_ptr<InventoryItem> getInventoryItem(Int item);
    // Draws the panel centred on the screen point into the overlay pack.
    virtual void draw(Float x, Float y);

    // The category an item id belongs to, -1 outside 1 to 20.
    static Int categoryOf(Int item);

private:
    void refreshCurrentItem();
    // The count over its background, or the no-ammunition picture (not for
    // the Empty item); (x, y) is the item's point, `bgX` the background's
    // offset, `markOffset` and `markScale` those of the empty mark.
    void drawAmmoMark(const InventoryItem& item, Float x, Float y, Float bgX, Float scale, Float markOffset,
                      Float markScale);
};
