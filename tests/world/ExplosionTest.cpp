/*
 * Sets off explosions among targets and checks what happens at once, on the next updates and at
 * the end of a blast's life. Adding a blast starts it: the screen effects are written to Game, and
 * particles and an Impact join the sprite table. Damage comes only when Sprites::update runs, so
 * targets can still be placed after the blast is added.
 */
#include "WorldTestSupport.h"
#include "effects/Anim.h"
#include "effects/FlameParticle.h"
#include "effects/PopUpParticle.h"
#include "items/Exp.h"
#include "world/Explosion.h"
#include "world/Impact.h"

namespace {

class ExplosionTest : public WorldTest {
protected:
    // Starting a sprite lowers its y by 1, so y + 1 puts the centre exactly at y, as the edge
    // cases of the hit box need.
    std::shared_ptr<Explosion> explode(Float x, Float y, std::shared_ptr<Explosion> e) {
        Sprites::add(e, true, true, x, y + 1, 0);
        e->z = 0;
        return e;
    }
};

TEST_F(ExplosionTest, StartFreezesFlashesShakesAndThrowsParticles) {
    // Size and damage are not given, so 240 and 24 are defaults. No update runs before the checks:
    // adding the blast does it all.
    auto e = explode(1000, 500, std::make_shared<Explosion>(3));
    EXPECT_EQ(e->size, 240);
    EXPECT_EQ(e->damage, 24);
    EXPECT_EQ(Game::sleep, 3);
    EXPECT_DOUBLE_EQ(Game::screenFlashAlpha, 0.5);
    EXPECT_EQ(Game::screenFlashHold, 0);
    EXPECT_DOUBLE_EQ(Game::screenFlashDecay, 0.05);
    EXPECT_DOUBLE_EQ(Game::screenShake, 7);
    EXPECT_DOUBLE_EQ(Game::screenShakeDecay, 0.1);
    EXPECT_EQ(countInTable<Impact>(), 1);
    EXPECT_EQ(countInTable<Anim>(), 15);
    EXPECT_EQ(countInTable<PopUpParticle>(), 2);
    EXPECT_EQ(countInTable<FlameParticle>(), 6);

    explode(1000, 500, std::make_shared<Explosion>(3));
    EXPECT_EQ(Game::sleep, 3);  // assigned, not added
}

TEST_F(ExplosionTest, OneHitBoxOf240PixelsCentredOnTheBlast) {
    // The box reaches 240 / 2 = 120 pixels each way, so 880 to 1120 across and 380 to 620 down.
    // Boxes that only touch at an edge do not meet.
    auto e = explode(1000, 500, std::make_shared<Explosion>(3));
    // Target boxes 40 wide and high, bottom-centre anchored.
    auto inside = addTarget(1130, 500, Sprites::TEAM_ENEMIES, 100);   // left edge 1110 < 1120
    auto outside = addTarget(1141, 500, Sprites::TEAM_ENEMIES, 100);  // left edge 1121
    auto above = addTarget(1000, 381, Sprites::TEAM_ENEMIES, 100);    // bottom 381 > 380
    auto high = addTarget(1000, 380, Sprites::TEAM_ENEMIES, 100);     // bottom on the top edge
    auto friendly = addTarget(1000, 500, 3, 100);
    // Three updates but a loss of only 24: a target is hit once.
    for (int i = 0; i < 3; ++i) Sprites::update();
    EXPECT_EQ(inside->hp, 76);
    EXPECT_EQ(above->hp, 76);
    EXPECT_EQ(outside->hp, 100);
    EXPECT_EQ(high->hp, 100);
    EXPECT_EQ(friendly->hp, 100);
    EXPECT_EQ(inside->state, Sprites::STATE_THROWN_BACK);
    EXPECT_EQ(countInTable<Impact>(), 0);  // gone after its one update
    EXPECT_EQ(countInTable<Exp>(), 0);     // no experience by default
    (void)e;
}

TEST_F(ExplosionTest, GiveXPDropsExperienceForKills) {
    explode(1000, 500, std::make_shared<Explosion>(3, 240, 24, true));
    // 5 hp is below the damage of 24, so this one dies; the survivor keeps 50 - 24 = 26 and drops
    // nothing.
    auto victim = addTarget(1000, 500, Sprites::TEAM_ENEMIES, 5);
    victim->numXP = 4;
    auto survivor = addTarget(1020, 500, Sprites::TEAM_ENEMIES, 50);
    survivor->numXP = 4;
    Sprites::update();
    EXPECT_EQ(countInTable<Exp>(), 4);
    EXPECT_EQ(Game::gameKills, 1);
}

TEST_F(ExplosionTest, ReflectingObjectsAreSpared) {
    explode(1000, 500, std::make_shared<Explosion>(3, 240, 24, false, true));
    auto shield = addTarget(1000, 500, Sprites::TEAM_ENEMIES, 100);
    shield->reflectBombs = true;
    // In the same blast, after the shield in slot order.
    auto plain = addTarget(1020, 500, Sprites::TEAM_ENEMIES, 100);
    Sprites::update();
    EXPECT_EQ(shield->hp, 100);
    EXPECT_EQ(plain->hp, 76);

    // A blast that does not look for reflectors hits the shield too.
    explode(1000, 500, std::make_shared<Explosion>(3));
    // The first blast no longer hits here, so plain loses 24 just once more.
    Sprites::update();
    EXPECT_EQ(shield->hp, 76);
    EXPECT_EQ(plain->hp, 52);
}

TEST_F(ExplosionTest, LivesTwentyFiveUpdates) {
    auto e = explode(1000, 500, std::make_shared<Explosion>(3));
    for (int i = 0; i < 24; ++i) e->update();
    EXPECT_EQ(e->state, 0);
    EXPECT_EQ(e->frame, 24);
    e->update();
    EXPECT_EQ(e->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(ExplosionTest, SquaresFlyInDepthOnlyInTowns) {
    auto depthSpeeds = [this](Int town) {
        // Empties the table, so each call counts only its own squares.
        Sprites::start();
        Map::inTown = town;
        explode(1000, -100, std::make_shared<Explosion>(3));
        int moving = 0;
        for (const auto& o : Sprites::sprite) {
            auto a = std::dynamic_pointer_cast<Anim>(o);
            if (a && a->fileName == "white_square" && a->vz != 0) ++moving;
        }
        Map::inTown = 0;
        return moving;
    };
    EXPECT_EQ(depthSpeeds(0), 0);
    EXPECT_GT(depthSpeeds(1), 0);
}

}  // namespace
