/*
 * Checks a creature that swallows a player until enough presses free them, and a bomb that can be
 * batted at foes or triggered to chase a player. Frames are driven by hand: most steps update one
 * object alone, so the frame counts apply to that object, while the batted bomb runs through
 * Sprites::update because the bomb, its explosion and the enemy must all advance. Tests with a
 * table of cases clear Sprites before each one, so nothing left from the last case can be seen or
 * aimed at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "EnemyFixture.h"
#include "app/Controller.h"
#include "enemies/FlyingJellyBomb.h"
#include "enemies/HungryEnemy.h"
#include "world/Explosion.h"

namespace {

// Both helpers return an object already added to Sprites, but only the creature is also started.
class HungryEnemyAndBombsTest : public EnemyFixture {
protected:
    // Centres the creature in an 80-wide cell, standing on the top edge of FLOOR_ROW: column 10
    // gives x = 840.
    static std::shared_ptr<HungryEnemy> placeHungry(Int column) {
        auto creature = std::make_shared<HungryEnemy>();
        Sprites::add(creature, true, false, column * 80.0 + 40, FLOOR_ROW * 80.0, 0);
        creature->start();
        return creature;
    }
    static std::shared_ptr<FlyingJellyBomb> addBomb(Float x, Float y) {
        auto bomb = std::make_shared<FlyingJellyBomb>();
        Sprites::add(bomb, true, true, x, y, 0);
        return bomb;
    }
};

TEST_F(HungryEnemyAndBombsTest, HungryEnemyWakesOnlyForAPlayerInSightBeyond160Sideways) {
    struct Case {
        const char* name;
        Float dx, dy;
        bool wall;
        bool wakes;
        Int facing;
    };
    // Facing ends up opposite to the side the player is on: -1 for a player to the right. The 0 in
    // the sleeping cases is not checked.
    const Case cases[] = {
        {"300 to the right", 300, 0, false, true, -1},     {"300 to the left", -300, 0, false, true, 1},
        {"exactly 160 sideways", 160, 0, false, false, 0}, {"close", 100, 0, false, false, 0},
        {"160 above", 300, -160, false, false, 0},         {"behind a wall", 300, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::clearAll();
        // Column 13 covers x 1040 to 1120, between the creature at 840 and the player at 1140.
        // Cases without a wall write 0 there.
        column(13, 0, FLOOR_ROW - 1, c.wall ? 1 : 0);
        auto creature = placeHungry(10);
        EXPECT_FALSE(creature->canBeHit);
        auto player = addPlayer(creature->x + c.dx, creature->y + c.dy, true);
        for (int i = 0; i < 3; ++i) creature->update();
        EXPECT_EQ(creature->state, c.wakes ? Sprites::STATE_ANTICIPATION : Sprites::STATE_IDLE);
        if (c.wakes) {
            EXPECT_EQ(creature->player, player);
            EXPECT_EQ(creature->facing, c.facing);
        }
    }
}

TEST_F(HungryEnemyAndBombsTest, ASwallowedPlayerEscapesByPressesAtLeast21FramesApart) {
    auto creature = placeHungry(10);
    auto player = addPlayer(creature->x + 300, FEET, true);
    player->controller = std::make_shared<Controller>();
    EXPECT_FALSE(creature->hit(5));
    // The counter stops the loop if STATE_ON is never reached, so the assertion below fails
    // instead of the test hanging.
    int frames = 0;
    while (creature->state != Sprites::STATE_ON && frames++ < 400) creature->update();
    ASSERT_EQ(creature->state, Sprites::STATE_ON);
    EXPECT_EQ(player->state, Sprites::STATE_EATEN_ANTICIPATION);
    EXPECT_EQ(player->target, creature);
    // Only the creature is updated, so it is the creature's own update that moves the player on to
    // STATE_EATEN and hides them.
    for (int i = 0; i < 11; ++i) creature->update();
    EXPECT_EQ(player->state, Sprites::STATE_EATEN);
    EXPECT_FALSE(player->visible);
    for (int i = 0; i < 15; ++i) creature->update();
    ASSERT_EQ(creature->state, Sprites::STATE_ACTIVE);
    EXPECT_TRUE(creature->canBeHit);
    EXPECT_DOUBLE_EQ(creature->hp, HungryEnemy::CHEW_HP);

    // Holding the attack button blocks the press.
    player->controller->A_RIGHT = true;
    // The flag is set again before each update, and 60 frames is well over the 21-frame spacing,
    // so a held button has ample time to count if it could.
    for (int i = 0; i < 60; ++i) {
        player->attackReleased = false;
        creature->update();
    }
    EXPECT_DOUBLE_EQ(creature->hp, HungryEnemy::CHEW_HP);

    // A knock-back from another attacker does not throw it.
    auto other = addTarget(creature->x - 100, FEET, 3);
    EXPECT_FALSE(creature->hit(0, Sprites::ATTACK_KNOCK_BACK, other));
    EXPECT_EQ(creature->state, Sprites::STATE_ACTIVE);

    std::vector<int> presses;
    Float hp = creature->hp;
    // A release is offered on every frame, so the creature's own spacing decides which ones count.
    // Five presses 21 frames apart span 84 frames, well within the 200.
    for (int frame = 1; frame <= 200 && creature->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++frame) {
        player->attackReleased = true;
        creature->update();
        if (creature->hp < hp) {
            presses.push_back(frame);
            // A counted press uses up the release that was set just before the update.
            EXPECT_FALSE(player->attackReleased);
            EXPECT_FALSE(player->jumpReleased);
        }
        hp = creature->hp;
    }
    ASSERT_EQ(presses.size(), 5u);
    for (std::size_t i = 1; i < presses.size(); ++i) EXPECT_EQ(presses[i] - presses[i - 1], 21);
    EXPECT_EQ(creature->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(player->state, Sprites::STATE_JUMPING);
    EXPECT_TRUE(player->visible);
    EXPECT_EQ(creature->player, nullptr);
}

TEST_F(HungryEnemyAndBombsTest, AStruckBombIsAimedAtTheFirstOtherTeamObjectBeyondIt) {
    struct Case {
        const char* name;
        Float enemyX;
        Int enemyTeam;
        bool aimed;
    };
    // The bomb is at x = 1000 and the striker at 900, so "beyond" means to the right. An enemy 300
    // away is aimed at, one 600 away is not.
    const Case cases[] = {
        {"enemy beyond", 1300, Sprites::TEAM_ENEMIES, true},
        {"enemy on the striker's side", 700, Sprites::TEAM_ENEMIES, false},
        {"enemy beyond but too far", 1600, Sprites::TEAM_ENEMIES, false},
        {"striker's team beyond", 1300, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::clearAll();
        auto bomb = addBomb(1000, 400);
        auto striker = addTarget(900, 420, 3);
        auto enemy = addTarget(c.enemyX, FEET, c.enemyTeam, 100);
        EXPECT_TRUE(bomb->hit(1, Sprites::ATTACK_NORMAL, striker));
        EXPECT_EQ(bomb->state, Sprites::STATE_ACTIVE);
        EXPECT_LE(bomb->team, -2);
        EXPECT_DOUBLE_EQ(bomb->hp, 1);
        if (c.aimed) {
            // The aim point is 20 above the enemy's y. Cosine and sine split a speed of 20, so it
            // is the same in any direction.
            const Float a = std::atan2(enemy->y - 20 - bomb->y, c.enemyX - bomb->x);
            EXPECT_NEAR(bomb->vx, 20 * std::cos(a), 1e-9);
            EXPECT_NEAR(bomb->vy, 20 * std::sin(a), 1e-9);
        } else {
            // With no one to aim at, the bomb takes a fixed arc, up and away from the striker.
            EXPECT_DOUBLE_EQ(bomb->vx, 7);
            EXPECT_DOUBLE_EQ(bomb->vy, -10);
        }
    }
}

TEST_F(HungryEnemyAndBombsTest, ABattedBombBlowsUpTheEnemyBeyondItOnceAndFiresItsLinkages) {
    auto bomb = addBomb(1000, 400);
    auto striker = addTarget(900, 420, 3);
    auto enemy = addTarget(1300, FEET, Sprites::TEAM_ENEMIES, 100);
    auto door = addTarget(100, FEET, 5);
    bomb->linkages.push_back(door);
    bomb->hit(1, Sprites::ATTACK_NORMAL, striker);
    // A second strike must not restart or shorten the fuse, so the timer is compared across it.
    const Int fuse = bomb->timer;
    bomb->hit(1, Sprites::ATTACK_NORMAL, striker);
    EXPECT_EQ(bomb->timer, fuse);
    for (int i = 0; i < 40 && bomb->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) Sprites::update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // The enemy's damage is checked one pass after the bomb is spent.
    Sprites::update();
    EXPECT_LT(enemy->hp, 100);
    EXPECT_DOUBLE_EQ(door->alpha, 0.5);
    // Calling die() on a spent bomb must not add a second Explosion.
    bomb->die();
    EXPECT_EQ(all<Explosion>().size(), 1u);
    EXPECT_DOUBLE_EQ(door->alpha, 0.5);

    // The fuse running out while an enemy touches explodes it once.
    auto second = addBomb(500, 400);
    // Set by hand with one frame left, so the fuse ends on the same update in which the enemy 30
    // below is touching.
    second->changeState(Sprites::STATE_ACTIVE);
    second->timer = 1;
    addTarget(500, 430, Sprites::TEAM_ENEMIES);
    second->update();
    EXPECT_EQ(second->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(all<Explosion>().size(), 2u);
    EXPECT_FALSE(second->hit(1));
}

// The player is 1600 to the side, and the bomb stays idle until triggered. The chase then lasts
// through 100 updates, but ends on the next update once the target can't be hit.
TEST_F(HungryEnemyAndBombsTest, ATriggeredBombHuntsTheNearestPlayerForGood) {
    auto bomb = addBomb(400, 300);
    auto near = addPlayer(2000, FEET, true);
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_IDLE);
    bomb->linkageTrigger(nullptr);
    EXPECT_EQ(bomb->state, Sprites::STATE_MOVING);
    EXPECT_TRUE(bomb->nevergiveup);
    EXPECT_EQ(bomb->target, near);
    for (int i = 0; i < 100; ++i) bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_MOVING);
    EXPECT_GT(bomb->x, 400);
    near->canBeHit = false;
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_IDLE);
}

}  // namespace
