/*
 * Drives an Inventory, a carousel of three item categories, over a fresh PlayerProfile and checks
 * its state, its effect on the profile and the pictures it draws. Inventory and profile hold the
 * same item objects, so a change of ammunition made through one shows in the other, and a removal
 * or gift has to reach both lists. Turning and stepping set the selection at once, while positions
 * and scales are moved to their resting values by repeated calls to update. The drawing tests read
 * the pack indices that draw recorded in the overlay pack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/ItemsTestSupport.h"
#include "items/PlayerProfile.h"
#include "ui/HUD.h"

namespace {

class InventoryTest : public ItemsTest {
protected:
    std::shared_ptr<PlayerProfile> profile;
    std::unique_ptr<Inventory> inventory;

    void SetUp() override {
        ItemsTest::SetUp();
        // Must equal the index that ItemsTest gives "noAmmo", since the draw tests look for the
        // no-ammo mark as picture 5.
        HUD::NO_AMMO = 5;
        profile = std::make_shared<PlayerProfile>();
        inventory = std::make_unique<Inventory>(profile);
    }

    std::vector<Int> ids(const std::vector<std::shared_ptr<InventoryItem>>& list) const {
        std::vector<Int> out;
        for (const auto& item : list) out.push_back(item->item);
        return out;
    }
    // The category's items and the profile's list hold the same objects.
    void expectMirrored(Int category) const {
        const auto& items = inventory->categories[static_cast<std::size_t>(category)].items;
        const auto& list = *profile->inventory[static_cast<std::size_t>(category)];
        // The sizes are asserted first because the loop indexes both lists by the size of one.
        ASSERT_EQ(items.size(), list.size()) << category;
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].get(), list[i].get()) << category;
    }
};

TEST_F(InventoryTest, FreshInventoryOfAFreshProfile) {
    EXPECT_EQ(inventory->selectedCategory, 0);
    ASSERT_TRUE(inventory->CURRENT_ITEM);
    EXPECT_EQ(inventory->CURRENT_ITEM.get(), profile->bombs[0].get());
    EXPECT_EQ(inventory->CURRENT_ITEM->ammo, 5);
    EXPECT_EQ(inventory->getCurrentImage(), 100);
    // At rest the neighbours stand 75 to either side of the selected category, which is centred at
    // x 0.
    EXPECT_EQ(inventory->categories[1].x, 75);
    EXPECT_EQ(inventory->categories[2].x, -75);
    EXPECT_EQ(inventory->categories[0].y, -18);
    EXPECT_EQ(inventory->BG, 1);
    EXPECT_EQ(inventory->AMMO_BG, 4);
    for (Int k = 0; k < 3; ++k) expectMirrored(k);
    // Ammunition spent through the inventory is the profile's.
    inventory->CURRENT_ITEM->ammo -= 1;
    EXPECT_EQ(profile->bombs[0]->ammo, 4);
}

TEST_F(InventoryTest, TurningTheCarousel) {
    inventory->changeItemCategory(1);
    EXPECT_EQ(inventory->categories[0].targetX, -75);
    EXPECT_EQ(inventory->categories[1].targetX, 0);
    EXPECT_EQ(inventory->categories[2].targetX, 75);
    // Category 2 stood at -75 and has to end at 75. Starting from 150 it slides in from the right
    // instead of crossing the centre.
    EXPECT_EQ(inventory->categories[2].x, 150);  // jumped to the far right first
    EXPECT_EQ(inventory->selectedCategory, 1);
    EXPECT_EQ(inventory->categories[1].scale, 1.0);
    EXPECT_EQ(inventory->categories[0].scale, 0.8);
    EXPECT_EQ(inventory->CURRENT_ITEM->item, 6);
    EXPECT_EQ(inventory->selectorScale, 0.6);
    EXPECT_EQ(inventory->arrowScale, 3.0);

    Inventory other(profile);
    other.changeItemCategory(-1);
    EXPECT_EQ(other.selectedCategory, 2);
    EXPECT_EQ(other.categories[2].targetX, 0);
    // The mirror case: category 1 goes from 75 to -75 and so starts from -150.
    EXPECT_EQ(other.categories[1].x, -150);

    // setItem turns one slot per unit of difference: the selected category
    // ends in the centre.
    Inventory third(profile);
    // The diamond item is given first so that the profile holds an item 12 to turn to. It lies in
    // category 2, two steps from the bombs.
    third.giveInventoryItem(12, 1);
    third.setItem(12);
    EXPECT_EQ(third.selectedCategory, 2);
    EXPECT_EQ(third.categories[2].targetX, 0);
    EXPECT_EQ(third.categories[2].scale, 1.0);
    EXPECT_EQ(third.CURRENT_ITEM->name, "Diamond Two");

    // setCategory takes one step only.
    Inventory fourth(profile);
    // Category 2 is asked for from category 0, yet the carousel ends at 1.
    fourth.setCategory(2);
    EXPECT_EQ(fourth.selectedCategory, 1);
}

TEST_F(InventoryTest, SteppingItems) {
    inventory->changeItem(-1);  // three bombs: wraps to the last
    auto& bombs = inventory->categories[0];
    EXPECT_EQ(bombs.selectedCategory, 2);
    // Each item further down the list raises the column by 90 from its base of -18, so here by the
    // height of the whole column only once: the step wraps backwards from item 0 to item 2.
    EXPECT_EQ(bombs.y, -18 - 90);
    EXPECT_TRUE(inventory->showOtherItems);
    EXPECT_EQ(inventory->CURRENT_ITEM->item, 2);
    inventory->changeItem(1);
    EXPECT_EQ(bombs.selectedCategory, 0);

    inventory->changeItemCategory(-1);  // diamond items: the Empty item alone
    // Lowered by hand so that the check below proves that a step in a category of one item leaves
    // the flag alone.
    inventory->showOtherItems = false;
    inventory->changeItem(1);
    EXPECT_EQ(inventory->categories[2].selectedCategory, 0);
    EXPECT_EQ(inventory->categories[2].y, -18);
    EXPECT_FALSE(inventory->showOtherItems);
}

TEST_F(InventoryTest, AmmunitionRemovalAndGifts) {
    auto sticky = profile->bombs[1];
    // With one unit left, taking one empties the item, which removes it from the category and the
    // profile. It was the selected item, so the selection falls back to index 0.
    sticky->ammo = 1;
    inventory->changeItem(1);
    inventory->updateItemAmmo(sticky, -1);
    EXPECT_EQ(ids(profile->bombs), (std::vector<Int>{1, 2}));
    expectMirrored(0);
    EXPECT_EQ(inventory->categories[0].selectedCategory, 0);
    EXPECT_EQ(inventory->CURRENT_ITEM->item, 1);

    auto large = profile->potions[1];
    large->ammo = 4;
    // 4 + 3 would be 7, but the item's max of 5 holds.
    inventory->updateItemAmmo(large, 3);
    EXPECT_EQ(large->ammo, 5);  // capped at max

    inventory->giveInventoryItem(3, 1);  // no Poison Bomb held yet
    // The trace marks that the item was not found at first; the gift then creates it with 1 unit,
    // which is why 10 more make 11 below.
    EXPECT_EQ(tracesWith("NULL ITEM!"), 1);
    EXPECT_EQ(ids(profile->bombs), (std::vector<Int>{1, 2, 3}));
    expectMirrored(0);
    inventory->giveInventoryItem(3, 10);
    EXPECT_EQ(inventory->getInventoryItem(3)->ammo, 11);  // no cap on give

    inventory->giveInventoryItem(15, 1);
    EXPECT_EQ(ids(profile->diamondItems), (std::vector<Int>{15}));  // Empty replaced
    inventory->giveInventoryItem(11, 1);
    EXPECT_EQ(ids(profile->diamondItems), (std::vector<Int>{15, 11}));
    expectMirrored(2);
    inventory->removeInventoryItem(15);  // diamond items stay
    EXPECT_EQ(profile->diamondItems.size(), 2u);

    // Earlier gifts left "NULL ITEM!" lines, so the list is emptied before counting the traces of
    // the two ids outside the table.
    traces.clear();
    inventory->giveInventoryItem(21, 1);
    inventory->giveInventoryItem(0, 1);
    EXPECT_EQ(tracesWith("no item kind"), 2);
    EXPECT_EQ(tracesWith("NULL ITEM!"), 0);
    // Three bombs, two potions and two diamond items: the refused ids added nothing.
    EXPECT_EQ(profile->bombs.size() + profile->potions.size() + profile->diamondItems.size(), 7u);
}

TEST_F(InventoryTest, EmptiedCategoryHasNoCurrentItem) {
    inventory->changeItemCategory(1);  // potions
    inventory->updateItemAmmo(profile->potions[0], -1);
    // Removing the first potion moved the second to index 0, so the same index now names the Large
    // HP Potion, whose 5 units are used up at once.
    inventory->updateItemAmmo(profile->potions[0], -5);
    EXPECT_TRUE(profile->potions.empty());
    EXPECT_EQ(inventory->CURRENT_ITEM, nullptr);
    EXPECT_EQ(inventory->getCurrentImage(), -1);
    inventory->draw(500, 300);  // the empty category draws no picture
    // 110 to 114 are the indices of the potion pictures in the fixture's pack.
    for (const auto& d : overlay->draws) EXPECT_FALSE(d.index >= 110 && d.index <= 114);
}

TEST_F(InventoryTest, PanelDrawList) {
    inventory->start();
    EXPECT_EQ(inventory->bgScale, 0.1);
    overlay->draws.clear();
    inventory->draw(500, 300);
    // Background, two arrows, three categories (bombs: picture + ammo
    // background; potions: Small HP Potion with 0 + no-ammo mark; diamond
    // items: Empty without a mark), selector.
    std::vector<Int> order;
    for (const auto& d : overlay->draws) order.push_back(d.index);
    EXPECT_EQ(order, (std::vector<Int>{1, 3, 3, 100, 4, 110, 5, 130, 2}));
    const auto& bg = overlay->draws[0];
    EXPECT_EQ(bg.alignment, 48);
    EXPECT_EQ(bg.scaleX, 0.1);
    const auto& downArrow = overlay->draws[2];
    EXPECT_NEAR(downArrow.rotation, 3.14159265358979, 1e-9);
    // The bobbing is taken at a pulse of 1.0, although arrowPulse reads 1.05 after the draw: the
    // value is used before it is stepped.
    EXPECT_NEAR(downArrow.y, 300 - 18 + 80 - 10 * std::cos(1.0), 1e-9);
    EXPECT_NEAR(inventory->arrowPulse, 1.05, 1e-12);
    const auto& ammoBg = overlay->draws[4];
    EXPECT_EQ(ammoBg.x, 512);
    EXPECT_EQ(ammoBg.y, 300 - 18 + 10);
    EXPECT_EQ(ammoBg.alignment, 9);
    const auto& noAmmo = overlay->draws[6];
    // Panel x 500, plus the potions' place at 75, plus 20 for the mark. The mark keeps scale 1
    // while the potion picture beneath it is shrunk to 0.8.
    EXPECT_EQ(noAmmo.x, 500 + 75 + 20);
    EXPECT_EQ(noAmmo.scaleX, 1);
    EXPECT_EQ(overlay->draws[5].scaleX, 0.8);  // potions are not selected
    EXPECT_EQ(overlay->draws.back().y, 300 - 18);

    // After an item change the neighbours replace the arrows.
    inventory->changeItem(1);
    overlay->draws.clear();
    inventory->draw(500, 300);
    order.clear();
    for (const auto& d : overlay->draws) order.push_back(d.index);
    // previous (Bomb), next (Sunshine), Bomb's ammo background, Sunshine's
    // no-ammo mark, then the categories.
    EXPECT_EQ(std::vector<Int>(order.begin(), order.begin() + 5), (std::vector<Int>{1, 100, 102, 4, 5}));
    EXPECT_EQ(overlay->draws[4].scaleX, 0.8);
}

TEST_F(InventoryTest, UpdateEasesTowardRest) {
    inventory->start();
    inventory->changeItem(1);
    // The values are eased and not set, so enough frames are run to bring the remaining distance
    // below 1e-6. Note that itemScale rests at 0.7 and not at 1.
    for (int i = 0; i < 200; ++i) inventory->update();
    EXPECT_NEAR(inventory->bgScale, 1, 1e-6);
    EXPECT_NEAR(inventory->itemScale, 0.7, 1e-6);
    EXPECT_NEAR(inventory->selectorScale, 1, 1e-6);
    EXPECT_NEAR(inventory->arrowScale, 1, 1e-6);
    EXPECT_NEAR(inventory->categories[0].y, -18, 1e-6);
    EXPECT_NEAR(inventory->itemYOffset, 0, 1e-6);
}

}  // namespace
