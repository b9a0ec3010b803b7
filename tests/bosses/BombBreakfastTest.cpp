/*
 * Drives single bombs by hand, frame by frame, through their fuse, their bounces and their
 * drawing. The bombs are added to the world by one helper, and the tests then set timer, position
 * or water directly to reach the moment they need. Blasts are judged by the explosions and flashes
 * found in the world, drawing by what the recording pack has noted. Water runs through several
 * tests, as it holds the fuse, damps the bounces and silences the warning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/BombBreakfast.h"
#include "bosses/PirateBossFixture.h"
#include "effects/Anim.h"
#include "world/Explosion.h"

namespace {

class BombBreakfastTest : public PirateBossFixture {
protected:
    // A volley of these must not wash the screen out: a blown bomb flashes over
    // itself alone, while a lone blast elsewhere still flashes the screen.
    void expectFlashOverTheBlastAlone(const BombBreakfast& bomb) {
        // Callers zero the alpha before the blast, and count explosions before calling, since a
        // second one is added below.
        EXPECT_DOUBLE_EQ(Game::screenFlashAlpha, 0);
        const auto anims = all<Anim>();
        EXPECT_TRUE(std::any_of(anims.begin(), anims.end(), [&](const auto& a) {
            return a->fileName == "white_square" && a->targetScale > 20 && std::abs(a->x - bomb.x) < 1;
        })) << "its own flash, over the blast";
        Sprites::add(std::make_shared<Explosion>(Sprites::TEAM_ENEMIES), true, true, 100, 100, 0);
        EXPECT_DOUBLE_EQ(Game::screenFlashAlpha, 0.5);
    }
};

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
    Game::screenFlashAlpha = 0;
    // The fuse counts updates, so the 119 before this one must leave the bomb whole and this one
    // alone sets it off.
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countInTable<Explosion>(), 1);
    expectFlashOverTheBlastAlone(*bomb);
}

TEST_F(BombBreakfastTest, InWaterTheFuseHoldsAndNoSparkFlies) {
    // A deep pool around the bomb.
    for (Int col = 1; col <= 12; ++col) {
        for (Int row = 2; row <= 8; ++row) setTile(col, row, Map::TILE_WATER);
    }
    auto bomb = addBomb(400, 400, 4, 0);
    bomb->update();
    ASSERT_TRUE(bomb->inWater);
    // Counted only once the bomb is known to be in the water, so that a spark thrown earlier
    // cannot spoil the comparison.
    const int sparks = countImage("BombSparkParticle");
    for (int i = 0; i < 300; ++i) bomb->update();
    EXPECT_EQ(bomb->state, 0);
    // After 301 updates, more than twice what the fuse lasts in air, the timer is still full: not
    // even the first update counted down.
    EXPECT_EQ(bomb->timer, BombBreakfast::FUSE);
    EXPECT_TRUE(bomb->inWater);
    EXPECT_EQ(countImage("BombSparkParticle"), sparks);
    EXPECT_LT(std::abs(bomb->vx), 0.5);
}

TEST_F(BombBreakfastTest, TouchingATargetOfAnotherTeamDetonatesOnce) {
    addTarget(400, 600, 1);
    auto bomb = addBomb(400, 600, 0, 0);
    // Contact and fuse both call for a blast in this one update, and still only one explosion may
    // appear.
    bomb->timer = 1;  // the fuse ends in the same frame
    Game::screenFlashAlpha = 0;
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countInTable<Explosion>(), 1);
    expectFlashOverTheBlastAlone(*bomb);
}

TEST_F(BombBreakfastTest, BouncesUpFifteenOrFiveUnderASolidCellAndOffWalls) {
    struct Case {
        bool ceiling;
        bool water;
        Float expectVy;
    };
    for (const Case c : {Case{false, false, -15}, Case{true, false, -5}, Case{false, true, -4}}) {
        auto bomb = addBomb(400, 600, 6, 8);
        // A fresh empty grid for each case, so the ceiling set in the second does not carry over
        // into the third.
        Map::init(30, 12);
        // y 600 lies in row 7 with cells 80 high, so the solid cell goes into row 6, right above
        // the bomb.
        if (c.ceiling) setTile(Map::xToColumn(400), Map::yToRow(600) - 1, 1);
        // Set by hand, as no update runs here to find the water.
        bomb->inWater = c.water;
        bomb->verticalCollision(1);
        EXPECT_DOUBLE_EQ(bomb->vy, c.expectVy) << c.ceiling << c.water;
        EXPECT_DOUBLE_EQ(bomb->xScale, c.water ? 3 : 1.2);
        bomb->horizontalCollision(1, false);
        // The bomb came in with vx 6: out of water it keeps nine tenths of that, turned round, and
        // in water half. The vy of 8 is likewise halved to -4 in water, while out of water the
        // bounce has a fixed height.
        EXPECT_DOUBLE_EQ(bomb->vx, c.water ? -3 : -5.4);
        EXPECT_EQ(bomb->facing, -1);
    }
}

TEST_F(BombBreakfastTest, ItShadowsTheFloorBelowAndMarksItsBlastBeforeItGoesOff) {
    constexpr Int SHADOW = 7;
    pack->addImage("shadow", SHADOW, 80, 30);
    pack->addImage("breakfastbomb0001", 8, 40, 40);
    auto bomb = addBomb(400, 300, 0, 0);
    // Returns the shadows drawn since the last call; it empties the record each time, so every
    // count below belongs to a single draw.
    const auto shadowsDrawn = [&] {
        std::vector<RecordingPack::Draw> shadows;
        for (const auto& d : pack->draws)
            if (d.index == SHADOW) shadows.push_back(d);
        pack->draws.clear();
        return shadows;
    };
    // High over the floor (row 9, whose top is 720): a small faint shadow on it.
    EXPECT_DOUBLE_EQ(bomb->floorBelow(), 720);
    EXPECT_FALSE(bomb->warning());
    bomb->draw();
    auto shadows = shadowsDrawn();
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_DOUBLE_EQ(shadows[0].x, 400 - Map::cameraLeft);
    EXPECT_DOUBLE_EQ(shadows[0].y, 720 - Map::cameraTop + bomb->z);
    const Float farScale = shadows[0].scaleX;
    // Low over it: larger.
    bomb->y = 690;
    bomb->draw();
    shadows = shadowsDrawn();
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_GT(shadows[0].scaleX, farScale);

    // In the fuse's last frames: the blast's width is marked on the floor
    // and the bomb flashes red every other four frames.
    bomb->timer = BombBreakfast::WARN_FRAMES + 1;
    bomb->update();
    EXPECT_TRUE(bomb->warning());
    bomb->draw();
    shadows = shadowsDrawn();
    ASSERT_EQ(shadows.size(), 2u);
    // The blast mark is drawn first and the bomb's own shadow after it, so the order of the two
    // matters here.
    EXPECT_DOUBLE_EQ(shadows[0].scaleX * BombBreakfast::SHADOW_WIDTH, BombBreakfast::BLAST);
    bool flashed = false, plain = false;
    // Eight updates span four red and four plain frames, so both are met wherever in the cycle the
    // loop begins.
    for (int i = 0; i < 8; ++i) {
        bomb->update();
        (bomb->green < 1 ? flashed : plain) = true;
    }
    EXPECT_TRUE(flashed && plain);

    // No floor below (a gap to the bottom of the grid): no shadow at all.
    Map::init(30, 12);
    // The missing floor is reported as NaN, which equals nothing, itself included, so it has to be
    // tested with isnan.
    EXPECT_TRUE(std::isnan(bomb->floorBelow()));
    bomb->draw();
    EXPECT_TRUE(shadowsDrawn().empty());
}

TEST_F(BombBreakfastTest, AFloatingBombGivesNoWarning) {
    for (Int col = 1; col <= 12; ++col) {
        for (Int row = 2; row <= 8; ++row) setTile(col, row, Map::TILE_WATER);
    }
    auto bomb = addBomb(400, 400, 0, 0);
    // Low enough that the blast would be near in air; in water the fuse holds, and a mark would
    // announce a blast that is not coming.
    bomb->timer = 10;
    bomb->update();
    ASSERT_TRUE(bomb->inWater);
    EXPECT_FALSE(bomb->warning());
}

}  // namespace
