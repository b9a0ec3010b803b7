/*
 * Drives a Player through its item button, backpack and inventory, and checks what is thrown,
 * drunk, refused or left selected. Input goes in through controller fields and is acted on by the
 * next update(), except where activateItem() is called directly. Results are read from shared
 * places: thrown bombs from the static Bomb::bombs, refusals from a counting sound put into
 * Sounds::ui_denied. Since these carry over between the rounds of a table, rounds compare with
 * counts taken at their start.
 */
#include <cmath>
#include <functional>
#include <typeinfo>

#include "PlayerTestSupport.h"
#include "app/Audio.h"
#include "app/Sounds.h"
#include "items/Bomb.h"
#include "items/ClusterBomb.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PoisonBomb.h"
#include "items/StickyBomb.h"
#include "items/SunshineBomb.h"
#include "support/CountingSound.h"

namespace {

class PlayerItemsTest : public PlayerTest {
protected:
    // googletest builds a new fixture for each test, so the count of refusals starts afresh there,
    // though not between the rows of a table.
    std::shared_ptr<CountingSound> denied = std::make_shared<CountingSound>();

    void SetUp() override {
        PlayerTest::SetUp();
        // Set after the base SetUp, so that nothing done there can replace the counter.
        Sounds::ui_denied = denied;
    }
    void TearDown() override {
        // The static pointer is let go here, or a later test would go on counting into this
        // fixture's sound.
        Sounds::ui_denied = nullptr;
        PlayerTest::TearDown();
    }

    // Runs updates with the item button held or not.
    static void hold(const std::shared_ptr<Player>& p, bool held, int frames) {
        // The button is written before each update and keeps its last value afterwards, so a
        // release has to be played out with hold(p, false, 1).
        for (int i = 0; i < frames; ++i) {
            p->controller->A_UP = held;
            p->update();
        }
    }

    // Takes the newest bomb to be at the back of the list; null when there is none.
    static std::shared_ptr<Bomb> lastBomb() { return Bomb::bombs.empty() ? nullptr : Bomb::bombs.back(); }
};

// The border lies at 15 held frames on the ground: 14 and a release throw a bomb, 15 open the
// backpack and the release then throws nothing.
TEST_F(PlayerItemsTest, ATapUsesTheItemOnReleaseAndAHoldOpensTheBackpack) {
    struct Case {
        int heldFrames;
        bool inAir;
        bool bombThrown;
        Int stateAfter;
    };
    // A stateAfter of -1 leaves the state after the release unchecked.
    const Case cases[] = {
        {1, false, true, Sprites::STATE_IDLE},
        {14, false, true, Sprites::STATE_IDLE},
        {15, false, false, Sprites::STATE_INVENTORY},
        // In the air a hold keeps waiting; the release then uses the item.
        {30, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldFrames);
        auto p = standing(400);
        if (c.inAir) {
            p->y = 300;
            p->changeState(Sprites::STATE_JUMPING);
        }
        // Bombs of earlier rounds may still be in the list, so only growth counts as a throw.
        const size_t before = Bomb::bombs.size();
        hold(p, true, c.heldFrames);
        EXPECT_EQ(Bomb::bombs.size(), before) << "nothing is used while the button is down";
        if (c.heldFrames < 15 || c.inAir) {
            EXPECT_NE(p->state, Sprites::STATE_INVENTORY);
        }
        hold(p, false, 1);
        EXPECT_EQ(Bomb::bombs.size() > before, c.bombThrown);
        if (c.stateAfter >= 0) {
            EXPECT_EQ(p->state, c.stateAfter);
        }
        p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::update();
    }
}

TEST_F(PlayerItemsTest, AHoldInTheAirOpensTheBackpackOnLanding) {
    auto p = standing(400);
    p->y = FLOOR - 200;
    p->changeState(Sprites::STATE_JUMPING);
    // The button stays down throughout, so an empty bomb list afterwards shows that the hold
    // itself used nothing. The limit of 200 frames makes a backpack that never opens a failed
    // check instead of an endless loop.
    for (int i = 0; i < 200 && p->state != Sprites::STATE_INVENTORY; ++i) hold(p, true, 1);
    EXPECT_EQ(p->state, Sprites::STATE_INVENTORY);
    EXPECT_TRUE(Sprites::onGround(p.get()));
    EXPECT_TRUE(Bomb::bombs.empty());
}

// The backpack opened while walking keeps the item that was selected: the
// direction still held from the walk turns nothing until it is let go, so
// the wheel never lands on the empty diamond slot (and a blank item) by
// itself, whichever way the player walked.
TEST_F(PlayerItemsTest, ADirectionHeldFromWalkingDoesNotTurnTheBackpack) {
    // A pointer to member picks the direction field, so one body covers both ways of walking.
    for (bool Controller::*way : {&Controller::D_LEFT, &Controller::D_RIGHT}) {
        auto p = standing(600);
        auto& c = *p->controller;
        const auto bomb = p->inventory->CURRENT_ITEM;
        c.*way = true;
        for (int i = 0; i < 60 && p->state != Sprites::STATE_INVENTORY; ++i) hold(p, true, 1);
        ASSERT_EQ(p->state, Sprites::STATE_INVENTORY);
        // Only the item button is let go here; the direction is still down for these five updates,
        // and the selection must survive them.
        hold(p, false, 5);
        EXPECT_EQ(p->inventory->selectedCategory, Inventory::INVENTORY_CATEGORY_BOMB);
        EXPECT_EQ(p->inventory->CURRENT_ITEM, bomb);
        // Let go and pressed again, it turns the wheel.
        c.*way = false;
        // This update with the direction up is what makes the next press a fresh one.
        p->update();
        c.*way = true;
        p->update();
        c.*way = false;
        EXPECT_NE(p->inventory->CURRENT_ITEM, bomb);
        p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::update();
    }
}

TEST_F(PlayerItemsTest, ActivateItemByKindAndAmmo) {
    struct Case {
        Int item;
        Int ammo;
        bool throws;
        bool isDenied;
        Int ammoAfter;   // -1: the item has left the inventory
        Float hpAfter;   // of 20, from 10
    };
    // The last small potion leaves the inventory (-1), while the last large one stays with 0 and
    // is refused when tried again. Healing from 10 of 20: the small potion gives 16, the large one
    // 20.
    const Case cases[] = {
        {Inventory::ITEM_BOMB_NORMAL, 2, true, false, 1, 10},
        {Inventory::ITEM_BOMB_NORMAL, 0, false, true, 0, 10},
        {Inventory::ITEM_BOMB_SUNSHINE, 1, true, false, -1, 10},
        {Inventory::ITEM_BOMB_POISON, 2, true, false, 1, 10},
        {Inventory::ITEM_BOMB_STICKY, 0, false, true, 0, 10},
        {Inventory::ITEM_BOMB_CLUSTER, 3, true, false, 2, 10},
        {Inventory::ITEM_POTION_HEALTH_SMALL, 2, false, false, 1, 16},
        {Inventory::ITEM_POTION_HEALTH_SMALL, 1, false, false, -1, 16},
        {Inventory::ITEM_POTION_HEALTH_LARGE, 1, false, false, 0, 20},
        {Inventory::ITEM_POTION_HEALTH_LARGE, 0, false, true, 0, 10},
        {Inventory::ITEM_DIAMOND_ONE, 0, false, false, 0, 10},
        {Inventory::ITEM_POTION_INVINCIBLE, 2, false, false, 1, 10},
        {Inventory::ITEM_POTION_INVINCIBLE, 0, false, true, 0, 10},
        {Inventory::ITEM_POTION_DOUBLE_XP, 1, false, false, -1, 10},
        {Inventory::ITEM_POTION_DOUBLE_DAMAGE, 3, false, false, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto p = standing(400);
        p->playerProfile->totalHp = 20;
        // Health is kept both in the profile and on the player; both start at 10 so that the
        // checks below show them changing together.
        p->playerProfile->hp = 10;
        p->hp = 10;
        p->inventory->giveInventoryItem(c.item, 0);
        p->inventory->setItem(c.item);
        auto item = p->inventory->getInventoryItem(c.item);
        ASSERT_TRUE(item);
        // Written straight to the entry, so the row's count holds whatever the inventory held
        // before.
        item->ammo = c.ammo;
        const int deniedBefore = denied->plays;
        const size_t bombsBefore = Bomb::bombs.size();
        p->activateItem();
        EXPECT_EQ(Bomb::bombs.size() > bombsBefore, c.throws);
        EXPECT_EQ(denied->plays > deniedBefore, c.isDenied);
        // Looked up again, because `item` would still refer to an entry that has left the
        // inventory.
        auto held = p->inventory->getInventoryItem(c.item);
        EXPECT_EQ(held ? held->ammo : -1, c.ammoAfter);
        EXPECT_DOUBLE_EQ(p->playerProfile->hp, c.hpAfter);
        EXPECT_DOUBLE_EQ(p->hp, c.hpAfter);
        if (c.hpAfter > 10) {
            EXPECT_EQ(p->healingParticles, 30);
        }
        if (c.item == Inventory::ITEM_DIAMOND_ONE) {
            EXPECT_EQ(p->giraffeLove, 30);
        }
        // The lasting potions: each drunk one starts its own boost, and only it.
        const bool drunk = !c.isDenied && c.ammo > 0;
        // `drunk` is also true for a thrown bomb, so the item is compared too; the other rows
        // thereby check that no boost starts.
        EXPECT_EQ(p->invincible >= Player::INVINCIBLE_POTION_FRAMES,
                  drunk && c.item == Inventory::ITEM_POTION_INVINCIBLE);
        EXPECT_EQ(p->doubleXpFrames, drunk && c.item == Inventory::ITEM_POTION_DOUBLE_XP ? Player::BOOST_POTION_FRAMES : 0);
        EXPECT_EQ(p->doubleDamageFrames,
                  drunk && c.item == Inventory::ITEM_POTION_DOUBLE_DAMAGE ? Player::BOOST_POTION_FRAMES : 0);
        if (c.throws) {
            auto bomb = lastBomb();
            EXPECT_EQ(bomb->team, p->team);
            EXPECT_DOUBLE_EQ(bomb->vx, 7.0 * p->facing);
            EXPECT_DOUBLE_EQ(bomb->vy, -8);
            // The bomb starts one pixel above the body's middle, with the half height rounded
            // down: a height of 75 puts it 37 + 1 = 38 above the feet.
            EXPECT_DOUBLE_EQ(bomb->y, p->y - std::floor(p->height / 2.0) - 1);
        }
        p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::update();
    }
}

// A drunk boost acts while it lasts and then ends: the invincible player
// takes no blow, the doubled experience counts twice, and each wears off.
TEST_F(PlayerItemsTest, TheLastingPotionsActUntilTheyWearOff) {
    auto p = standing(400);
    p->invincible = Player::INVINCIBLE_POTION_FRAMES;
    p->doubleXpFrames = 2;
    p->doubleDamageFrames = 2;
    // The experience is static and may carry over from other tests, so gains are measured from
    // here: 5 counted twice makes 10, and a plain 5 later makes 15.
    const Int xp = PlayerProfile::xp;
    p->getExp(5);
    EXPECT_EQ(PlayerProfile::xp, xp + 10);
    for (int i = 0; i < 2; ++i) p->update();
    EXPECT_EQ(p->doubleXpFrames, 0);
    EXPECT_EQ(p->doubleDamageFrames, 0);
    EXPECT_GT(p->invincible, 0) << "the invincibility lasts its own frames";
    p->getExp(5);
    EXPECT_EQ(PlayerProfile::xp, xp + 15);
}

TEST_F(PlayerItemsTest, TheKindOfBombThrownAndTheTownSize) {
    auto p = standing(400);
    // The plain bomb needs an exact typeid match, since a cast to Bomb would accept the special
    // kinds as well.
    const std::pair<Int, std::function<bool(Bomb*)>> kinds[] = {
        {Inventory::ITEM_BOMB_NORMAL, [](Bomb* b) { return typeid(*b) == typeid(Bomb); }},
        {Inventory::ITEM_BOMB_SUNSHINE, [](Bomb* b) { return dynamic_cast<SunshineBomb*>(b) != nullptr; }},
        {Inventory::ITEM_BOMB_POISON, [](Bomb* b) { return dynamic_cast<PoisonBomb*>(b) != nullptr; }},
        {Inventory::ITEM_BOMB_STICKY, [](Bomb* b) { return dynamic_cast<StickyBomb*>(b) != nullptr; }},
        {Inventory::ITEM_BOMB_CLUSTER, [](Bomb* b) { return dynamic_cast<ClusterBomb*>(b) != nullptr; }},
    };
    for (const auto& [item, isKind] : kinds) {
        p->inventory->giveInventoryItem(item, 5);
        p->inventory->setItem(item);
        p->activateItem();
        ASSERT_TRUE(lastBomb());
        EXPECT_TRUE(isKind(lastBomb().get())) << item;
        EXPECT_EQ(lastBomb()->width, 40);
    }
    // The town is switched on only after the player was placed, so the throw itself must read it:
    // 40 * 1.5 = 60.
    Map::inTown = 1;
    p->inventory->setItem(Inventory::ITEM_BOMB_NORMAL);
    p->activateItem();
    EXPECT_EQ(lastBomb()->width, 60);
    EXPECT_EQ(lastBomb()->height, 60);
    EXPECT_DOUBLE_EQ(lastBomb()->targetScale, 1.5);
    // The flag is static and would put later tests in a town.
    Map::inTown = 0;
}

// The backpack is closed once with the item button and once with the jump button; either way the
// selected potion is drunk and the bomb selection comes back.
TEST_F(PlayerItemsTest, ClosingTheBackpackDrinksAPotionAndRestoresTheSelection) {
    auto p = standing(400);
    p->playerProfile->totalHp = 20;
    p->playerProfile->hp = 10;
    p->inventory->getInventoryItem(Inventory::ITEM_POTION_HEALTH_SMALL)->ammo = 2;
    p->inventory->getInventoryItem(Inventory::ITEM_POTION_HEALTH_LARGE)->ammo = 2;
    p->inventory->setItem(Inventory::ITEM_BOMB_STICKY);
    auto sticky = p->inventory->CURRENT_ITEM;
    p->changeState(Sprites::STATE_INVENTORY);
    p->update();  // nothing held as it opens
    p->controller->D_RIGHT = true;
    p->update();
    p->controller->D_RIGHT = false;
    p->update();
    ASSERT_EQ(p->inventory->selectedCategory, Inventory::INVENTORY_CATEGORY_POTION) << "one step per press";
    p->inventory->setItem(Inventory::ITEM_POTION_HEALTH_SMALL);
    // The press closes the backpack and drinks in the same update: 10 becomes 16.
    hold(p, true, 1);
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(p->playerProfile->hp, 16);
    EXPECT_EQ(p->inventory->selectedCategory, Inventory::INVENTORY_CATEGORY_BOMB);
    EXPECT_EQ(p->inventory->CURRENT_ITEM, sticky);

    // A previous item used up meanwhile is not brought back.
    hold(p, false, 1);
    p->inventory->setItem(Inventory::ITEM_BOMB_SUNSHINE);
    auto sunshine = p->inventory->CURRENT_ITEM;
    p->changeState(Sprites::STATE_INVENTORY);
    // Removed after the backpack opened with it selected, so closing has no such item to return to
    // and falls back to the normal bomb.
    p->inventory->removeInventoryItem(Inventory::ITEM_BOMB_SUNSHINE);
    p->inventory->setItem(Inventory::ITEM_POTION_HEALTH_LARGE);
    p->controller->A_DOWN = true;
    // Marks the jump button as let go before, so that the press counts as a new one.
    p->jumpReleased = true;
    p->update();
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(p->playerProfile->hp, 20);
    ASSERT_TRUE(p->inventory->CURRENT_ITEM);
    EXPECT_NE(p->inventory->CURRENT_ITEM, sunshine);
    EXPECT_EQ(p->inventory->CURRENT_ITEM->item, Inventory::ITEM_BOMB_NORMAL);
}

TEST_F(PlayerItemsTest, WithoutACurrentItemActivatingDoesNothing) {
    auto p = standing(400);
    p->inventory->CURRENT_ITEM = nullptr;
    p->activateItem();
    EXPECT_TRUE(Bomb::bombs.empty());
    EXPECT_EQ(denied->plays, 0);
    // A diamond would have raised this, so zero shows that its effect did not run either.
    EXPECT_EQ(p->giraffeLove, 0);
}

TEST_F(PlayerItemsTest, CoinsNeverGoBelowZero) {
    auto p = standing(400);
    p->playerProfile->coins = 4;
    // 4 - 10 stops at 0 and the missing 6 are not remembered: the next 3 coins make 3.
    p->getCoin(-10);
    EXPECT_EQ(p->playerProfile->coins, 0);
    p->getCoin(3);
    EXPECT_EQ(p->playerProfile->coins, 3);
}

}  // namespace
