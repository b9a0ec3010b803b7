/*
 * Steps sauce shots by hand, one update at a time, to pin down their flight, their single hit,
 * their drawing layer and their lifetime. Each shot is added to the sprite table with a heading,
 * and the tests then read its speed, layer and state back. A hit and old age end alike, with the
 * shot marked to be cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/PirateBossFixture.h"
#include "bosses/SauceBullet.h"
#include "effects/Anim.h"
#include "world/Utils.h"

namespace {

using SauceBulletTest = PirateBossFixture;

std::shared_ptr<SauceBullet> addBullet(Float x, Float y, Float angle) {
    auto bullet = std::make_shared<SauceBullet>("sauce0001", 5, angle);
    Sprites::add(bullet, true, true, x, y, 0);
    return bullet;
}

TEST_F(SauceBulletTest, AtAngleZeroItTurnsALittleAndFliesLeftThroughWalls) {
    auto bullet = addBullet(600, 300, 0);
    EXPECT_DOUBLE_EQ(bullet->rotation, 0.001);
    EXPECT_DOUBLE_EQ(bullet->vx, -15);
    // The small turn must not reach the starting velocity: a heading of 0.001 at speed 15 would
    // give a vy near 0.015, far outside this tolerance.
    EXPECT_NEAR(bullet->vy, 0, 1e-9);
    EXPECT_DOUBLE_EQ(bullet->xScale, 0.001);
    // A wall of solid cells in its way: the sauce passes through.
    column(5, 0, 8);
    // The wall spans x 400 to 480. Twenty updates at speed 15 cover at most 300 pixels, so from
    // 600 the shot gets left of 400 only if nothing holds it up.
    for (int i = 0; i < 20; ++i) bullet->update();
    EXPECT_LT(bullet->x, 5 * 80);
    EXPECT_EQ(bullet->state, 0);
    // The speed stays 15 while the heading weaves.
    EXPECT_NEAR(std::hypot(bullet->vx, bullet->vy), 15, 1e-9);
    EXPECT_NEAR(bullet->yScale, 1, 0.1);
}

TEST_F(SauceBulletTest, OnlyTheFirstHittablePlayerOverlappedIsHit) {
    struct Case {
        bool firstHittable;
        int hitIndex;
    };
    // Both players stand on one spot, so the shot overlaps both. With the first hittable the
    // second loses nothing; with the first not hittable the shot passes over it and strikes the
    // second.
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        Sprites::clearAll();
        Sprites::start();
        auto first = addPlayer(300, FEET, true);
        auto second = addPlayer(300, FEET, true);
        first->canBeHit = c.firstHittable;
        const Float hp0 = first->hp, hp1 = second->hp;
        auto bullet = addBullet(320, FEET - 40, 0);
        bullet->update();
        EXPECT_EQ(bullet->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
        EXPECT_EQ(first->hp < hp0, c.hitIndex == 0);
        EXPECT_EQ(second->hp < hp1, c.hitIndex == 1);
    }
}

// A hit comes from something drawn: the fountain's blobs, launched behind the
// boss, come in front of everything once clear of its body, and a blob that
// strikes a player bursts in a splash where it struck.
TEST_F(SauceBulletTest, ABlobIsDrawnInFrontOnItsWayAndBurstsWhereItStrikes) {
    auto fountain = std::make_shared<SauceBullet>("sauce0002", 3, Utils::DEGREES_180);
    Sprites::add(fountain, true, true, 100, 300, 0);
    for (int i = 0; i < SauceBullet::BEHIND_FRAMES; ++i) fountain->update();
    EXPECT_EQ(fountain->layer, 3) << "still inside the boss";
    fountain->update();
    EXPECT_EQ(fountain->layer, SauceBullet::FRONT_LAYER);

    auto player = addPlayer(300, FEET, true);
    const Float hp = player->hp;
    auto bullet = addBullet(320, FEET - 40, 0);
    bullet->update();
    EXPECT_LT(player->hp, hp);
    std::vector<std::shared_ptr<Anim>> splashes;
    for (const auto& anim : all<Anim>()) {
        if (anim->fileName == "hitSplash0001") splashes.push_back(anim);
    }
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_NEAR(splashes[0]->x, bullet->x, 1);
    EXPECT_NEAR(splashes[0]->y, bullet->y, 1);
    EXPECT_GE(splashes[0]->layer, SauceBullet::FRONT_LAYER);
}

TEST_F(SauceBulletTest, AnUntouchedBulletGoesInItsTwoHundredAndFortyFirstUpdate) {
    // No player is placed, so only the count of updates can end this shot.
    auto bullet = addBullet(600, 300, Utils::DEGREES_90);
    for (int i = 0; i < 240; ++i) bullet->update();
    EXPECT_EQ(bullet->state, 0);
    bullet->update();
    EXPECT_EQ(bullet->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

}  // namespace
