#include <gtest/gtest.h>

#include <cmath>

#include "RangedFixture.h"
#include "enemies/ranged/FlyingProjectileEnemy.h"
#include "enemies/ranged/ProjectileSpawns.h"

namespace {

using ThreeBallFlyerTest = RangedFixture;

TEST_F(ThreeBallFlyerTest, MinionsShowAfter30And60And90FramesAndAreHittableOnlyWhileWaitingOrDashing) {
    auto flyer = place<FlyingProjectileEnemy>(10, 3);
    frames(1);  // the first update grows them
    auto minions = all<ProjectileSpawns>();
    ASSERT_EQ(minions.size(), 3u);
    for (const auto& m : minions) {
        EXPECT_FALSE(m->visible);
        EXPECT_TRUE(m->canBeHit);
        EXPECT_EQ(m->target, flyer);
    }
    const int shows[] = {30, 60, 90};
    int frame = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        frames(shows[i] - 1 - frame);
        frame = shows[i] - 1;
        EXPECT_FALSE(minions[i]->visible) << i;
        frames(1);
        ++frame;
        EXPECT_TRUE(minions[i]->visible) << i;
        EXPECT_FALSE(minions[i]->canBeHit) << i;  // circling
        EXPECT_EQ(minions[i]->state, Sprites::STATE_IDLE);
    }
    // They circle at 70 pixels, facing as the flyer does.
    frames(60);
    const Float dx = minions[0]->x - flyer->x, dy = minions[0]->y - flyer->y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 70, 2);
    EXPECT_EQ(minions[0]->facing, flyer->facing);
}

TEST_F(ThreeBallFlyerTest, ALaunchedMinionDashesAndABattedOneTurnsOnTheFlyer) {
    auto player = addPlayer(1200, FEET, true);
    auto flyer = place<FlyingProjectileEnemy>(12, 4);
    frames(100);
    auto minions = all<ProjectileSpawns>();
    ASSERT_EQ(minions.size(), 3u);
    // Past the 180-frame wait the player is seen within 500 pixels.
    for (int i = 0; i < 200 && flyer->state != Sprites::STATE_ATTACKING; ++i) frames(1);
    ASSERT_EQ(flyer->state, Sprites::STATE_ATTACKING);
    EXPECT_FALSE(flyer->projectilespawns.has_value());
    for (const auto& m : minions) {
        EXPECT_EQ(m->state, Sprites::STATE_ANTICIPATION);
        EXPECT_EQ(m->enemyTarget, player);
    }
    // The first winds up for 30 frames, then dashes at 12 pixels per frame.
    int waited = 0;
    while (minions[0]->state == Sprites::STATE_ANTICIPATION && waited < 40) {
        frames(1);
        ++waited;
    }
    EXPECT_EQ(waited + 1, 30);  // the launch frame is its first frame of wind-up
    auto dasher = minions[0];
    EXPECT_NEAR(std::hypot(dasher->vx, dasher->vy), 12, 1e-6);
    EXPECT_TRUE(dasher->canBeHit);

    // Batted by the player: it changes sides and flies at the flyer at 20.
    dasher->x = flyer->x + 300;
    dasher->y = flyer->y - 40;  // level with its centre
    EXPECT_TRUE(dasher->hit(1, Sprites::ATTACK_NORMAL, player));
    EXPECT_EQ(dasher->team, player->team);
    EXPECT_NEAR(dasher->vx, -20, 1e-6);
    EXPECT_NEAR(dasher->vy, 0, 1e-6);
    for (int i = 0; i < 20 && flyer->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) frames(1);
    EXPECT_EQ(flyer->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);  // killed outright at 15 hit points
    // Its minions die with it, even the ones still winding up.
    frames(3);
    EXPECT_TRUE(all<ProjectileSpawns>().empty());
}

TEST_F(ThreeBallFlyerTest, ABattedMinionWithNoEnemyNearKeepsItsReversedFlight) {
    auto flyer = place<FlyingProjectileEnemy>(2, 3);
    frames(1);
    auto minion = all<ProjectileSpawns>().front();
    minion->x = 2000;
    minion->vx = 12;
    minion->vy = -3;
    auto bat = addTarget(2000, 600, 3);
    EXPECT_TRUE(minion->hit(1, Sprites::ATTACK_NORMAL, bat));
    EXPECT_EQ(minion->team, 3);
    EXPECT_DOUBLE_EQ(minion->vx, -12);
    EXPECT_DOUBLE_EQ(minion->vy, 3);
    EXPECT_EQ(minion->hp, 1);  // no damage taken
}

TEST_F(ThreeBallFlyerTest, AWokenFlyerChasesTheNearestPlayerAndLaunchesWithin200EvenWhenTheTargetIsGone) {
    auto farPlayer = addPlayer(400);
    auto nearPlayer = addPlayer(1300);
    auto flyer = place<FlyingProjectileEnemy>(18, 3);
    frames(1);
    flyer->linkageTrigger(nullptr);
    EXPECT_EQ(flyer->state, Sprites::STATE_MOVING);
    EXPECT_EQ(flyer->target, nearPlayer);
    EXPECT_TRUE(flyer->nevergiveup);
    // An unhittable target within 200 pixels: back to idle, and the launch
    // still comes in the same frame.
    nearPlayer->canBeHit = false;
    flyer->x = nearPlayer->x + 50;
    flyer->y = nearPlayer->y - 100;
    frames(1);
    EXPECT_EQ(flyer->state, Sprites::STATE_ATTACKING);
    (void)farPlayer;
}

}  // namespace
