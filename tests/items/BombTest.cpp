/*
 * Checks the thrown bombs: the hopping flight and fuse of the plain one, its bounces, water,
 * knock-back and contact, and what the sunshine, poison, sticky and cluster kinds do in its place.
 * A bomb is made by throwAt, joins both the sprite table and Bomb::bombs, and is then stepped by
 * calling its update directly, so frames can be counted one at a time. Exploding only marks the
 * bomb's state; it stays in both lists until Sprites::update clears it. Tests can therefore look
 * at a bomb after it has gone off.
 */
#include <cmath>
#include <typeinfo>

#include "../world/WorldTestSupport.h"
#include "effects/Anim.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "items/Bomb.h"
#include "items/ClusterBomb.h"
#include "items/PoisonBomb.h"
#include "items/StickyBomb.h"
#include "items/SunshineBomb.h"
#include "world/Explosion.h"

namespace {

// A floor on row 8 (its top at y 640) and a team-3 thrower.
class BombTest : public WorldTest {
protected:
    static constexpr Float FLOOR = 640;

    void SetUp() override {
        WorldTest::SetUp();
        // Tiles are 80 pixels, so 20 columns carry the floor from x 0 to 1600, under every bomb
        // thrown here.
        for (Int c = 0; c < 20; ++c) setTile(c, 8, 1);
    }

    template <class T = Bomb>
    static std::shared_ptr<T> throwAt(Float x, Float y, Float vx = 7, Float vy = -8) {
        auto bomb = std::make_shared<T>(3, vx, vy);
        Sprites::add(bomb, true, true, x, y, 0);
        return bomb;
    }

    static void run(const std::shared_ptr<Bomb>& b, int frames) {
        for (int i = 0; i < frames; ++i) b->update();
    }
};

TEST_F(BombTest, ItHopsAtAFixedHeightAndExplodesAfterItsFuse) {
    auto bomb = throwAt(200, 400, 0, 0);
    EXPECT_DOUBLE_EQ(bomb->xScale, 3.0) << "pops in";
    ASSERT_EQ(Bomb::bombs.size(), 1u);
    EXPECT_EQ(bomb->facing, -1) << "vx 0 counts as facing left";
    // Up is negative, so a landing shows as vy turning from positive to negative, and the minimum
    // would catch any take-off faster than 10.
    Float lowestBounce = 0;
    for (int i = 0; i < 119; ++i) {
        const Float before = bomb->vy;
        bomb->update();
        if (before > 0 && bomb->vy < 0) lowestBounce = std::min(lowestBounce, bomb->vy);
        ASSERT_NE(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << i;
    }
    EXPECT_DOUBLE_EQ(lowestBounce, -10) << "every landing sets -10 whatever the fall";
    EXPECT_EQ(countInTable<Explosion>(), 0);
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << "the 120th update";
    EXPECT_EQ(countInTable<Explosion>(), 1);

    Sprites::update();
    EXPECT_TRUE(Bomb::bombs.empty()) << "the table's clear leaves the list";
}

TEST_F(BombTest, CollisionsBounceAndReverseTheSpin) {
    struct Case {
        Float vy;
        bool ceilingAbove;
        bool inWater;
        Float expected;
    };
    // Falling at 12 or 3 rebounds at -10, and 12 under a ceiling at only -5; rising at -6 is
    // thrown down at 10, or 5 under the ceiling; in water 8 becomes -4.
    const Case cases[] = {{12, false, false, -10}, {3, false, false, -10}, {12, true, false, -5},
                          {-6, false, false, 10}, {-6, true, false, 5}, {8, false, true, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        // The tile right above the bomb's row 6. Writing 0 also removes the one left by the case
        // before.
        setTile(5, 5, c.ceilingAbove ? 1 : 0);
        auto bomb = throwAt(5 * 80 + 40, 6 * 80 + 40, 3, c.vy);
        bomb->inWater = c.inWater;
        bomb->verticalCollision(1);
        EXPECT_DOUBLE_EQ(bomb->vy, c.expected);
        EXPECT_DOUBLE_EQ(bomb->xScale, 1.2);
        bomb->horizontalCollision(1, false);
        // vx starts at 3: 3 x -0.9 = -2.7 in the air and 3 x -0.5 = -1.5 in water.
        EXPECT_DOUBLE_EQ(bomb->vx, c.inWater ? -1.5 : -2.7);
        EXPECT_EQ(bomb->facing, -1);
        bomb->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

TEST_F(BombTest, InWaterTheFuseStopsAndTheSpeedDecays) {
    Map::TILE_WATER = 90;
    for (Int c = 0; c < 20; ++c)
        for (Int r = 3; r < 8; ++r) setTile(c, r, 90);
    auto bomb = throwAt(800, 400, 3, 2);
    // The first update only gets the bomb into the water; the readings after it are then compared
    // between two wet frames.
    bomb->update();
    ASSERT_TRUE(bomb->inWater);
    const Int fuse = bomb->timer;
    const Float vx = bomb->vx;
    const int sparks = countInTable<Anim>();
    bomb->update();
    EXPECT_EQ(bomb->timer, fuse);
    EXPECT_NEAR(bomb->vx, vx - vx / 75, 1e-9);
    EXPECT_EQ(countInTable<Anim>(), sparks) << "no fuse sparks in water";
    run(bomb, 300);
    EXPECT_NE(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);

    addTarget(bomb->x, bomb->y + 20);
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << "contact still sets it off";
}

TEST_F(BombTest, AReflectingEnemyKnocksAFreshBombBackOnce) {
    auto wall = addTarget(300, 500);
    wall->reflectBombs = true;
    auto bomb = throwAt(280, 480, 7, 0);
    bomb->reflectDelay = -1;
    // Called on its own, so no movement, gravity or fuse tick blurs the exact speeds and the timer
    // of 60.
    bomb->collideWithEnemy();
    EXPECT_NE(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_DOUBLE_EQ(bomb->vx, -7);
    EXPECT_DOUBLE_EQ(bomb->vy, -15);
    EXPECT_EQ(bomb->timer, 60);
    EXPECT_EQ(bomb->pause, 2);
    const Float x = bomb->x;
    bomb->update();
    EXPECT_DOUBLE_EQ(bomb->x, x) << "frozen for one frame";
    bomb->x = 290;
    bomb->y = 480;
    bomb->update();
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << "a second touch within 15 frames";
}

TEST_F(BombTest, ABombExplodesOnceWhenContactAndFuseMeet) {
    addTarget(300, 500);
    auto bomb = throwAt(300, 480, 0, 0);
    // The fuse ends on the very update that finds the contact, giving two reasons to explode at
    // once.
    bomb->timer = 1;
    bomb->update();
    EXPECT_EQ(countInTable<Explosion>(), 1);
}

TEST_F(BombTest, SunshineTurnsEnemiesIntoRabbitsAndHurtsNobody) {
    auto turned = addTarget(400, 500);
    turned->sunshineToRabbit = true;
    turned->facing = -1;
    // A plain GameObject serves as a probe: its alpha drops from 1 to 0.5 when a linkage is
    // triggered.
    auto linked = std::make_shared<GameObject>();
    turned->linkages.push_back(linked);
    auto reflecting = addTarget(450, 500);
    reflecting->sunshineToRabbit = true;
    reflecting->reflectBombs = true;
    auto plain = addTarget(380, 500);
    auto far = addTarget(900, 500);
    far->sunshineToRabbit = true;

    auto bomb = throwAt<SunshineBomb>(1200, 200, 0, 0);
    auto rabbit = std::make_shared<Critter_Rabbit>();
    Sprites::add(rabbit, true, true, 1200, 210, 0);
    bomb->update();
    EXPECT_NE(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << "it flies through rabbits";

    // From x 400 the enemies are 0, 50, 20 and 500 pixels away, so only the last is spared by
    // distance; the reflecting and the plain one are spared by their flags.
    bomb->x = 400;
    bomb->y = 500;
    bomb->detonate();
    EXPECT_EQ(turned->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5) << "its linkages fire";
    EXPECT_NE(reflecting->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_NE(far->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_NE(plain->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countInTable<Critter_Rabbit>(), 2);
    EXPECT_EQ(countInTable<Explosion>(), 0) << "no damage";
    EXPECT_DOUBLE_EQ(plain->hp, 10);
    EXPECT_EQ(Game::sleep, 3);
}

TEST_F(BombTest, PoisonIsAssignedNotAdded) {
    auto poisoned = addTarget(400, 500);
    poisoned->poison = 100;
    auto reflecting = addTarget(420, 500);
    reflecting->reflectBombs = true;
    auto bomb = throwAt<PoisonBomb>(400, 480, 0, 0);
    bomb->detonate();
    // Adding would have given 340.
    EXPECT_EQ(poisoned->poison, 240);
    EXPECT_EQ(reflecting->poison, 0);
    EXPECT_EQ(countInTable<Explosion>(), 0);
}

TEST_F(BombTest, AStickyBombRidesItsVictimAndExplodesOnce) {
    auto victim = addTarget(400, 500);
    victim->facing = 1;
    victim->canPanic = true;
    auto bomb = throwAt<StickyBomb>(390, 480, 0, 0);
    bomb->update();
    ASSERT_EQ(bomb->victim, victim);
    EXPECT_EQ(victim->state, Sprites::STATE_PANIC);
    EXPECT_EQ(victim->facing, -1);
    const Float offset = bomb->xOffset;
    // The victim is moved without updating it, so only the bomb's own update can carry the bomb
    // along.
    victim->x = 600;
    victim->facing = 1;
    bomb->update();
    EXPECT_DOUBLE_EQ(bomb->x, 600 + offset) << "swaps sides with the victim's facing";

    // The victim cleared as the fuse ends: one explosion.
    bomb->timer = 1;
    victim->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    bomb->update();
    EXPECT_EQ(countInTable<Explosion>(), 1);
}

TEST_F(BombTest, AClusterBombThrowsThreeHalfFusedChildren) {
    auto bomb = throwAt<ClusterBomb>(400, 300, 5, 0);
    bomb->detonate();
    EXPECT_EQ(countInTable<Explosion>(), 1);
    // The parent has not been cleared from the list yet, so it still holds entry 0 and the
    // children are entries 1 to 3.
    ASSERT_EQ(Bomb::bombs.size(), 4u);
    const Float expected[] = {7, 3.5, -3.5};
    for (int k = 0; k < 3; ++k) {
        const auto& child = Bomb::bombs[static_cast<size_t>(k + 1)];
        EXPECT_NEAR(child->vx, expected[k], 1e-9);
        EXPECT_DOUBLE_EQ(child->vy, -8);
        EXPECT_EQ(child->timer, 60);
        // typeid compares the exact type; a cast to Bomb would also accept a cluster child, which
        // could split again.
        EXPECT_EQ(typeid(*child), typeid(Bomb));
    }
}

}  // namespace
