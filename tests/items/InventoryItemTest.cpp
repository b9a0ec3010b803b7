/*
 * Checks what an InventoryItem holds once it is built from an id: its stats, and the picture index
 * and height it looks up in a sprite pack. The one-argument constructor reads the overlay pack
 * that ItemsTest fills, while a pack passed as second argument takes the overlay's place.
 */
#include <gtest/gtest.h>

#include "items/InventoryItem.h"
#include "items/ItemsTestSupport.h"

namespace {

class InventoryItemTest : public ItemsTest {};

TEST_F(InventoryItemTest, RowsOfTheItemTable) {
    struct Row {
        Int id;
        std::string name;
        Int image;
        Int max, ammo, cost, diamondCost, height;
    };
    // Image and height follow from the fixture's pack: "bomb" number i has index 99 + i and height
    // 40 + i, so "bomb0003" gives 102 and 43.
    const Row rows[] = {
        {1, "Bomb", 100, 9, 5, 50, 0, 41},
        {2, "Sunshine Bomb", 102, 5, 0, 50, 0, 43},  // "bomb0003"
        {3, "Poison Bomb", 101, 5, 0, 50, 0, 42},    // "bomb0002"
        {5, "Cluster Bomb", 104, 5, 0, 50, 0, 45},
        {6, "Small HP Potion", 110, 5, 0, 30, 0, 50},
        {7, "Large HP Potion", 111, 5, 5, 80, 0, 50},
        {10, "2x Damage Potion", 114, 5, 0, 150, 0, 50},
        {13, "Diamond Three", 122, 1, 0, 0, 1, 40},
        {20, "Diamond Ten", 129, 1, 0, 0, 1, 40},
        {-1, "Empty", 130, 0, 0, 0, 0, 40},
        {0, "", 0, 0, 0, 0, 0, 0},  // outside the table
        {21, "", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        InventoryItem item(row.id);
        EXPECT_EQ(item.item, row.id);
        EXPECT_EQ(item.name, row.name) << row.id;
        EXPECT_EQ(item.image, row.image) << row.id;
        EXPECT_EQ(item.max, row.max) << row.id;
        EXPECT_EQ(item.ammo, row.ammo) << row.id;
        EXPECT_EQ(item.cost, row.cost) << row.id;
        EXPECT_EQ(item.diamondCost, row.diamondCost) << row.id;
        EXPECT_EQ(item.height, row.height) << row.id;
        EXPECT_EQ(item.y, 0);
    }
}

TEST_F(InventoryItemTest, EachPackGivesItsOwnIndex) {
    auto shop = std::make_shared<RecordingPack>();
    shop->addImage("bomb0001", 7, 30, 33);
    shop->addImage("potion0001", 8, 30, 30);
    // The same id is built from both packs, so 7 against 100 shows that the index belongs to the
    // pack and not to the item.
    InventoryItem fromShop(1, shop);
    InventoryItem fromOverlay(1);
    EXPECT_EQ(fromShop.image, 7);
    EXPECT_EQ(fromShop.height, 33);
    EXPECT_EQ(fromOverlay.image, 100);
    EXPECT_EQ(InventoryItem(3, shop).image, -1);  // the pack lacks "bomb0002"
}

}  // namespace
