#include <gtest/gtest.h>

#include <cmath>

#include "RangedFixture.h"
#include "enemies/ranged/InkSpray.h"
#include "enemies/ranged/InkSprayer.h"
#include "enemies/ranged/InkTurret.h"
#include "ui/Ink.h"
#include "world/Utils.h"

namespace {

using InkSquidsTest = RangedFixture;

TEST_F(InkSquidsTest, TurretMountFlagChoosesItsRestingDirection) {
    struct Case {
        Int flag;
        Float rotation, resting;
    };
    const Case cases[] = {
        {1, Utils::DEGREES_180, Utils::DEGREES_180},
        {2, 0.001, 0.001},
        {3, Utils::DEGREES_270, Utils::DEGREES_270},
        {4, Utils::DEGREES_90, Utils::DEGREES_90},
        {0, 0.001, 0},
    };
    Int column = 2;
    for (const auto& c : cases) {
        auto t = place<InkTurret>(column += 3, 4, c.flag);
        EXPECT_DOUBLE_EQ(t->rotation, c.rotation) << c.flag;
        EXPECT_DOUBLE_EQ(t->defaultRotation, c.resting) << c.flag;
        EXPECT_EQ(t->state, Sprites::STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(t->y, 4 * 80.0 + 40 - 1);  // the middle of its cell
        EXPECT_FALSE(t->canBeHit);
    }
    // Made at run time outside the grid: the flag reads 0 there.
    auto outside = std::make_shared<InkTurret>();
    Sprites::add(outside, true, false, -500, -500, 0);
    outside->start();
    EXPECT_DOUBLE_EQ(outside->rotation, 0.001);
    EXPECT_DOUBLE_EQ(outside->defaultRotation, 0);
}

TEST_F(InkSquidsTest, TurretFiresEvery121FramesAndDropsATargetAfter121FramesOutOfSight) {
    auto player = addPlayer(800);
    auto turret = place<InkTurret>(5, FLOOR_ROW - 1, 3);
    Seen<InkSpray> shots;
    frames(1);
    ASSERT_EQ(turret->target, player);
    EXPECT_EQ(countImage("exclamation_mark"), 1);
    frames(120);
    EXPECT_EQ(shots.look(), 0);
    frames(1);
    EXPECT_EQ(shots.look(), 1);  // 121 frames after the target was found
    frames(121);
    EXPECT_EQ(shots.look(), 2);

    // Out of sight (beyond 500 pixels) for 60 frames, back, out again: the
    // count goes on where it stopped and ends at the 121st frame out of sight.
    player->x = 2000;
    frames(60);
    player->x = 800;
    frames(5);
    player->x = 2000;
    frames(60);
    EXPECT_EQ(turret->target, player);
    const Int fireCount = turret->timer;
    frames(1);
    EXPECT_EQ(turret->target, nullptr);
    EXPECT_EQ(turret->wait, 0);
    // A new target does not restart the fire counter.
    player->x = 800;
    frames(1);
    EXPECT_EQ(turret->target, player);
    EXPECT_GT(turret->timer, fireCount);
}

TEST_F(InkSquidsTest, TurretTargetsTheLastOfTwoVisiblePlayers) {
    auto first = addPlayer(700);
    auto second = addPlayer(900);
    auto turret = place<InkTurret>(5, FLOOR_ROW - 1, 3);
    frames(1);
    EXPECT_EQ(turret->target, second);
    EXPECT_EQ(countImage("exclamation_mark"), 2);
    // It turns a fifteenth of the way toward the target each frame.
    const Float before = turret->rotation;
    frames(1);
    EXPECT_NE(turret->rotation, before);
}

TEST_F(InkSquidsTest, SprayerTurnsAtLedgesAndWalls) {
    Map::init(30, 12);
    floor(FLOOR_ROW, 3, 8);
    column(12, 0, FLOOR_ROW);
    floor(FLOOR_ROW, 9, 11);
    auto squid = place<InkSprayer>(6, FLOOR_ROW - 1, 2);
    EXPECT_EQ(squid->state, Sprites::STATE_PATROLLING);
    EXPECT_EQ(squid->facing, 1);
    const Float ground = squid->y;
    Float least = squid->x, most = squid->x;
    int turns = 0;
    Int facing = squid->facing;
    for (int i = 0; i < 1200; ++i) {
        frames(1);
        least = std::min<Float>(least, squid->x);
        most = std::max<Float>(most, squid->x);
        if (squid->facing != facing) ++turns;
        facing = squid->facing;
    }
    EXPECT_NEAR(squid->y, ground, 1);  // it never walked off
    EXPECT_GE(turns, 2);
    EXPECT_GT(least, 3 * 80.0);        // the ledge on the left
    EXPECT_LT(most, 12 * 80.0);        // the wall on the right
}

TEST_F(InkSquidsTest, SprayerShootsUntilThePlayerIsHiddenAndFarAndPatrolsWhenHit) {
    auto player = addPlayer(900);
    auto squid = place<InkSprayer>(6, FLOOR_ROW - 1, 2);
    frames(1);
    ASSERT_EQ(squid->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(squid->target, player);
    Seen<InkSpray> shots;
    frames(121);
    EXPECT_EQ(shots.look(), 1);

    // Behind a wall but within 640 pixels it keeps shooting at the wall.
    column(9, 0, FLOOR_ROW - 1);
    frames(10);
    EXPECT_EQ(squid->state, Sprites::STATE_ACTIVE);
    // Hidden and far: patrolling again.
    player->x = 1500;
    frames(1);
    EXPECT_EQ(squid->state, Sprites::STATE_PATROLLING);

    // A hit never leaves it dazed or thrown back.
    for (Int type : {Sprites::ATTACK_NORMAL, Sprites::ATTACK_KNOCK_BACK}) {
        squid->hit(1, type, player);
        EXPECT_EQ(squid->state, Sprites::STATE_PATROLLING) << type;
    }
    EXPECT_EQ(squid->hp, 7);
}

TEST_F(InkSquidsTest, ShotDiesOnItsUpdate241) {
    Map::init(30, 12);
    auto shot = std::make_shared<InkSpray>(-1, 0);
    EXPECT_DOUBLE_EQ(shot->rotation, 0.001);
    EXPECT_DOUBLE_EQ(shot->vx, 1);  // a negative speed flies along the angle
    EXPECT_EQ(shot->facing, -1);
    Sprites::add(shot, true, false, 100, 300, 0);
    for (int i = 0; i < 240; ++i) shot->update();
    EXPECT_NE(shot->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    const Float shake = Game::screenShake;
    shot->update();
    EXPECT_EQ(shot->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_GE(Game::screenShake, std::max<Float>(shake, 5));
    EXPECT_EQ(countImage("InkParticle") >= 8, true);
    EXPECT_FALSE(shot->canBeHit);
    for (const auto& o : Sprites::spriteCanBeHit) EXPECT_NE(o, shot);
}

TEST_F(InkSquidsTest, ShotHurtsAPlayerAndSplatsTheScreenTwelveTimes) {
    Ink::clear();
    auto player = addPlayer(400, FEET, true);
    const Float hp = player->hp;
    // Passes a player that cannot be hit.
    player->canBeHit = false;
    auto shot = std::make_shared<InkSpray>(-2, 0);
    Sprites::add(shot, true, false, 400, FEET - 30, 0);
    shot->update();
    EXPECT_NE(shot->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_TRUE(Ink::inks.empty());

    player->canBeHit = true;
    shot->update();
    EXPECT_EQ(shot->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(player->hp, hp - 1);
    EXPECT_EQ(Ink::inks.size(), 12u);
    Ink::clear();

    // Any tile contact ends it.
    auto intoWall = std::make_shared<InkSpray>(-10, 0);
    column(10, 0, FLOOR_ROW);
    Sprites::add(intoWall, true, false, 780, 300, 0);
    for (int i = 0; i < 5 && intoWall->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) intoWall->update();
    EXPECT_EQ(intoWall->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

}  // namespace
