/*
 * Turns an item id into a filled record by searching a constant table. The constructor copies the
 * limits and prices of the row whose id matches, then asks a texture pack for the index of the
 * row's picture and, with that index, for its height.
 */
#include "items/InventoryItem.h"

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Flags.h"

namespace {

struct Row {
    Int id;
    const char* name;
    const char* image;
    Int max;
    Int ammo;
    Int cost;
    Int diamondCost;
};

// The item kinds. The Sunshine Bomb shows "bomb0003" and the Poison Bomb
// "bomb0002".
constexpr Row ROWS[] = {
    {1, "Bomb", "bomb0001", 9, 5, 50, 0},
    {2, "Sunshine Bomb", "bomb0003", 5, 0, 50, 0},
    {3, "Poison Bomb", "bomb0002", 5, 0, 50, 0},
    {4, "Sticky Bomb", "bomb0004", 5, 0, 50, 0},
    {5, "Cluster Bomb", "bomb0005", 5, 0, 50, 0},
    {6, "Small HP Potion", "potion0001", 5, 0, 30, 0},
    {7, "Large HP Potion", "potion0002", 5, 5, 80, 0},
    {8, "Invincibility Potion", "potion0003", 5, 0, 150, 0},
    {9, "2x XP Potion", "potion0004", 5, 0, 150, 0},
    {10, "2x Damage Potion", "potion0005", 5, 0, 150, 0},
    {11, "Diamond One", "diamondItem0001", 1, 0, 0, 1},
    {12, "Diamond Two", "diamondItem0002", 1, 0, 0, 1},
    {13, "Diamond Three", "diamondItem0003", 1, 0, 0, 1},
    {14, "Diamond Four", "diamondItem0004", 1, 0, 0, 1},
    {15, "Diamond Five", "diamondItem0005", 1, 0, 0, 1},
    {16, "Diamond Six", "diamondItem0006", 1, 0, 0, 1},
    {17, "Diamond Seven", "diamondItem0007", 1, 0, 0, 1},
    {18, "Diamond Eight", "diamondItem0008", 1, 0, 0, 1},
    {19, "Diamond Nine", "diamondItem0009", 1, 0, 0, 1},
    {20, "Diamond Ten", "diamondItem0010", 1, 0, 0, 1},
    {-1, "Empty", "emptyspace", 0, 0, 0, 0},
};

}  // namespace

InventoryItem::InventoryItem(Int id, const std::shared_ptr<TexturePack>& given) {
    // When this pack is null too, a listed id still gets its name and prices, with image -1 and
    // height 0.
    const auto& pack = given ? given : Tilesheets::overlay;
    item = id;
    for (const Row& row : ROWS) {
        // An id without a row keeps the defaults: no name, prices of 0 and image 0, so the height
        // read below is that of picture 0.
        if (row.id != id) continue;
        image = pack ? pack->getIndex(row.image) : -1;
        max = row.max;
        ammo = row.ammo;
        name = row.name;
        cost = row.cost;
        diamondCost = row.diamondCost;
        break;
    }
    // Has to follow the loop, which sets the image index used here.
    height = pack ? pack->getData(image, Flags::DATA_HEIGHT) : 0;
}
