#include <gtest/gtest.h>

#include "bosses/BombBreakfast.h"
#include "bosses/PirateBossFixture.h"
#include "world/Explosion.h"

namespace {

using BombBreakfastTest = PirateBossFixture;

std::shared_ptr<BombBreakfast> addBomb(Float x, Float y, Float vx, Float vy) {
    auto bomb = std::make_shared<BombBreakfast>(Sprites::TEAM_ENEMIES, "breakfastbomb0001", vx, vy);
    Sprites::add(bomb, true, true, x, y, 0);
    return bomb;
}

TEST_F(BombBreakfastTest, TheFuseDetonatesInTheHundredAndTwentiethUpdateOutOfWater) {
    auto bomb = addBomb(400, 600, 0, 0);
    EXPECT_EQ(bomb->facing, -1);  // thrown with vx 0
    EXPECT_DOUBLE_EQ(bomb->xScale, 3);
    for (int i = 0; i < 119; ++i) bomb->update();
    EXPECT_EQ(bomb->state, 0);
    EXPECT_EQ(countInTable<Explosion>(), 0);
    EXPECT_GT(countImage("BombSparkParticle"), 100);  // a spark every frame
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countInTable<Explosion>(), 1);
}

TEST_F(BombBreakfastTest, InWaterTheFuseHoldsAndNoSparkFlies) {
    // A deep pool around the bomb.
    for (Int col = 1; col <= 12; ++col) {
        for (Int row = 2; row <= 8; ++row) setTile(col, row, Map::TILE_WATER);
    }
    auto bomb = addBomb(400, 400, 4, 0);
    bomb->update();
    ASSERT_TRUE(bomb->inWater);
    const int sparks = countImage("BombSparkParticle");
    for (int i = 0; i < 300; ++i) bomb->update();
    EXPECT_EQ(bomb->state, 0);
    EXPECT_EQ(bomb->timer, BombBreakfast::FUSE);
    EXPECT_TRUE(bomb->inWater);
    EXPECT_EQ(countImage("BombSparkParticle"), sparks);
    EXPECT_LT(std::abs(bomb->vx), 0.5);
}

TEST_F(BombBreakfastTest, TouchingATargetOfAnotherTeamDetonatesOnce) {
    addTarget(400, 600, 1);
    auto bomb = addBomb(400, 600, 0, 0);
    bomb->timer = 1;  // the fuse ends in the same frame
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countInTable<Explosion>(), 1);
}

TEST_F(BombBreakfastTest, BouncesUpFifteenOrFiveUnderASolidCellAndOffWalls) {
    struct Case {
        bool ceiling;
        bool water;
        Float expectVy;
    };
    for (const Case c : {Case{false, false, -15}, Case{true, false, -5}, Case{false, true, -4}}) {
        auto bomb = addBomb(400, 600, 6, 8);
        Map::init(30, 12);
        if (c.ceiling) setTile(Map::xToColumn(400), Map::yToRow(600) - 1, 1);
        bomb->inWater = c.water;
        bomb->verticalCollision(1);
        EXPECT_DOUBLE_EQ(bomb->vy, c.expectVy) << c.ceiling << c.water;
        EXPECT_DOUBLE_EQ(bomb->xScale, c.water ? 3 : 1.2);
        bomb->horizontalCollision(1, false);
        EXPECT_DOUBLE_EQ(bomb->vx, c.water ? -3 : -5.4);
        EXPECT_EQ(bomb->facing, -1);
    }
}

}  // namespace
