/*
 * Pins down the numbers a PlayerProfile starts with, those respawn derives from its levels, and
 * the experience values that are static and so shared by all profiles. Changing a starting item, a
 * formula or a constant in the profile means changing the expectations here too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "items/InventoryItem.h"
#include "items/ItemsTestSupport.h"
#include "items/PlayerProfile.h"

namespace {

class PlayerProfileTest : public ItemsTest {};

// Reduces a list to its item numbers, keeping their order, so that one comparison checks content,
// order and the absence of extra entries.
std::vector<Int> ids(const PlayerProfile::ItemList& list) {
    std::vector<Int> out;
    for (const auto& item : list) out.push_back(item->item);
    return out;
}

TEST_F(PlayerProfileTest, NewProfileHasStartingItemsGroupedWithoutCopies) {
    PlayerProfile profile;
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.hp, 0);
    EXPECT_EQ(profile.totalHp, 0);
    EXPECT_EQ(profile.damage, 1.0);
    EXPECT_EQ(ids(profile.bombs), (std::vector<Int>{1, 4, 2}));
    EXPECT_EQ(ids(profile.potions), (std::vector<Int>{6, 7}));
    EXPECT_EQ(ids(profile.diamondItems), (std::vector<Int>{-1}));
    EXPECT_EQ(profile.bombs[0]->ammo, 5);
    EXPECT_EQ(profile.potions[1]->ammo, 5);
    ASSERT_EQ(profile.inventory.size(), 3u);
    // The inventory holds pointers to the profile's own lists, so a change to bombs shows there
    // too.
    EXPECT_EQ(profile.inventory[0], &profile.bombs);
    EXPECT_EQ(profile.inventory[1], &profile.potions);
    EXPECT_EQ(profile.inventory[2], &profile.diamondItems);
    EXPECT_EQ(profile.BLACKSMITH_CRITICAL + profile.BLACKSMITH_POISON + profile.BLACKSMITH_ELECTRIC +
                  profile.BLACKSMITH_FIRE + profile.BLACKSMITH_TURTLE,
              0);
}

TEST_F(PlayerProfileTest, RespawnDerivesDamageAndRefillsHealth) {
    struct Case {
        Int life, strength;
        Float damage, health;
    };
    // Damage is 1 + 0.3 x strength and health is 14 + life: strength 5 gives 2.5 and life 3 gives
    // 17. Setting hp to 2 first shows that respawn refills it.
    for (const Case& c : {Case{0, 0, 1.0, 14}, Case{13, 13, 4.9, 27}, Case{3, 5, 2.5, 17}}) {
        PlayerProfile profile;
        profile.level_life = c.life;
        profile.level_strength = c.strength;
        profile.hp = 2;
        profile.respawn();
        EXPECT_NEAR(profile.damage, c.damage, 1e-12);
        EXPECT_EQ(profile.hp, c.health);
        EXPECT_EQ(profile.totalHp, c.health);
    }
}

TEST_F(PlayerProfileTest, StaticsAndResetXP) {
    EXPECT_EQ(PlayerProfile::MAX_LEVEL, 13);
    EXPECT_EQ(PlayerProfile::BLACKSMITH_CRITICAL_CHANCE, 20);
    EXPECT_EQ(PlayerProfile::BLACKSMITH_FIRE_DURATION, 180);
    EXPECT_EQ(PlayerProfile::BLACKSMITH_FIRE_DAMAGE, 1);
    // Both values start away from their reset state, so resetXP must write each of them to pass.
    PlayerProfile::xp = 87;
    PlayerProfile::targetXP = 86.4;
    PlayerProfile::resetXP();
    EXPECT_EQ(PlayerProfile::xp, 0);
    EXPECT_EQ(PlayerProfile::targetXP, 50);
}

}  // namespace
