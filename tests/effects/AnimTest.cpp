/*
 * Tests the general particle, whose Params choose between a flip-book, a fade, weighted motion, a
 * scale spring and reactions to tiles and water. Most tests go through add(), which places the
 * particle in the sprite table, and then count or step its updates by hand. Two fields link the
 * behaviours: end holds back the fade of a weighted particle until it has come to rest or been
 * told to stop, and noCollide lets a particle ignore tiles at first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effects/Anim.h"
#include "world/WorldTestSupport.h"

namespace {

class AnimTest : public WorldTest {
protected:
    // The puffs take indices 10 to 14 and next_image takes 15, right behind them, so a frame drawn
    // past the run would show up as a real image.
    void SetUp() override {
        WorldTest::SetUp();
        // A five-image flip-book, a plain image and the drip family.
        for (Int i = 0; i < 5; ++i) pack->addImage("puff000" + std::to_string(i + 1), 10 + i, 20, 20);
        pack->addImage("next_image", 15, 20, 20);
        pack->addImage("white_square", 30, 10, 10);
        pack->addImage("dropper_particle_0001", 40, 10, 10);
        pack->addImage("dropper_particle_0008", 47, 6, 6);
    }

    // The default position is clear of the tiles that tests lay. Designated initialisers in the
    // callers must keep the order in which Params declares its fields.
    std::shared_ptr<Anim> add(const Anim::Params& params, Float x = 400, Float y = 200) {
        auto anim = std::make_shared<Anim>(params);
        Sprites::add(anim, true, false, x, y, 0);
        return anim;
    }

    // Updates until the particle asks to be cleared; the count, or -1.
    static int updatesToRemoval(Anim& anim, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            anim.update();
            if (anim.state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return i;
        }
        return -1;
    }
};

TEST_F(AnimTest, ConstructionDefaultsAndArgumentRules) {
    auto plain = std::make_shared<Anim>(Anim::Params{.image = "white_square"});
    EXPECT_EQ(plain->alignment, 20);
    EXPECT_EQ(plain->rotation, 0);
    EXPECT_EQ(plain->frames, -1);
    EXPECT_EQ(plain->xScale, 1);  // the start scale needs scaleIn
    EXPECT_TRUE(plain->noCollide);

    // No rotation is given, yet it comes out as 0.01, whereas the explicit 0.5 below is kept. Both
    // scales begin at the default start scale of 3 because scaleIn is set.
    auto centred = std::make_shared<Anim>(Anim::Params{.image = "white_square", .alignment = 48, .scaleIn = true});
    EXPECT_EQ(centred->rotation, 0.01);
    EXPECT_EQ(centred->xScale, 3);
    EXPECT_EQ(centred->yScale, 3);

    auto turned = std::make_shared<Anim>(Anim::Params{.image = "white_square", .rotation = 0.5, .alignment = 9});
    EXPECT_EQ(turned->rotation, 0.5);
    EXPECT_EQ(turned->alignment, 9);

    // A frame rate below 1 counts as 1.
    auto slow = std::make_shared<Anim>(Anim::Params{.image = "puff0001", .frames = 5, .frameRate = 0});
    EXPECT_EQ(slow->frameRate, 1);

    auto added = add({.image = "white_square"});
    EXPECT_EQ(added->width, 10);
    EXPECT_EQ(added->height, 10);
}

TEST_F(AnimTest, FlipBookAndFadeLifetimes) {
    struct Case {
        Int frames;
        Int frameRate;
        Float fade;
        Float weight;
        int removedAt;  // -1: never
    };
    // A run of two or more frames lasts (frames - 1) * frameRate updates, so 5 at rate 3 gives 12,
    // while 0 or 1 frames never end it. A fade ends once alpha is down to one last step: with
    // 0.125 that is after 7 updates, not 8. Any weight, positive or negative, makes the fade wait
    // for end.
    const Case cases[] = {
        {0, 1, 0, 0, -1},  {1, 1, 0, 0, -1},     {2, 1, 0, 0, 1},    {5, 3, 0, 0, 12},
        {5, 1, 0, 0, 4},   {0, 1, 0.125, 0, 7},    {0, 1, 0.25, 0, 3}, {0, 1, 0.1, 0.5, -1},  // weight waits for end
        {0, 1, 0.1, -1, -1},
    };
    for (const auto& c : cases) {
        auto anim = add({.image = "puff0001", .fade = c.fade, .weight = c.weight, .frames = c.frames,
                         .frameRate = c.frameRate});
        EXPECT_EQ(updatesToRemoval(*anim, 100), c.removedAt)
            << "frames " << c.frames << " rate " << c.frameRate << " fade " << c.fade << " weight " << c.weight;
    }
}

TEST_F(AnimTest, WeightedParticleFadesOnlyOnceEndIsSet) {
    // With fade 0.25 the fading part takes 1 / 0.25 - 1 = 3 updates, the same as for a weightless
    // particle.
    auto counted = add({.image = "white_square", .fade = 0.25, .weight = -1, .endCount = 3});
    EXPECT_EQ(updatesToRemoval(*counted), 6);  // 3 updates to end, then 3 of fading

    auto byCreator = add({.image = "white_square", .fade = 0.25, .weight = -1});
    // Whoever made the particle may set end from outside. Without an endCount the fade then starts
    // with the next update.
    byCreator->end = true;
    EXPECT_EQ(updatesToRemoval(*byCreator), 3);
}

TEST_F(AnimTest, WeightlessMotionIsSixTenthsOfVelocityForever) {
    auto anim = add({.image = "white_square", .vx = 4, .vy = -1});
    for (int i = 0; i < 10; ++i) anim->update();
    // Ten steps of 0.6 * 4 make 24, and ten of 0.6 * -1 make -6. The factor applies to the step,
    // so vx itself stays 4.
    EXPECT_NEAR(anim->x, 424, 1e-9);
    EXPECT_NEAR(anim->y, 194, 1e-9);
    EXPECT_EQ(anim->vx, 4);
    EXPECT_NE(anim->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(AnimTest, ScaleSpringsFromStartScaleToTarget) {
    auto anim = add({.image = "white_square", .scaleIn = true});
    anim->update();
    // The spring pulls with 0.2 of the distance to 1, which is -0.4, and damping by 0.7 leaves
    // -0.28.
    EXPECT_NEAR(anim->yScale, 3 + (-2 * 0.2) * 0.7, 1e-12);  // 2.72
    EXPECT_EQ(anim->xScale, anim->yScale);
    Float lowest = 3;
    // The lowest scale is recorded on the way, since the final value alone could not show that the
    // spring went past 1.
    for (int i = 0; i < 200; ++i) {
        anim->update();
        lowest = std::min(lowest, anim->yScale);
    }
    EXPECT_LT(lowest, 1);  // a damped overshoot
    EXPECT_NEAR(anim->yScale, 1, 1e-6);
}

TEST_F(AnimTest, FallingParticleRestsOrBounces) {
    for (Int c = 0; c < 20; ++c) setTile(c, 5, 1);  // a floor whose top is at y 400
    struct Case {
        Float vy;
        bool rests;
    };
    // Both start just above the floor at 400, one slow enough to settle and the other fast enough
    // to be thrown back.
    for (const Case& c : {Case{1.5, true}, Case{10, false}}) {
        auto anim = add({.image = "white_square", .fade = 0.05, .weight = 0.5, .vy = c.vy}, 400, c.rests ? 398 : 385);
        // A new particle ignores tiles, so the flag is cleared here for the floor to count from
        // the first update.
        anim->noCollide = false;
        bool landed = false;
        for (int i = 0; i < 5 && !landed; ++i) {
            const Float before = anim->vy;
            anim->update();
            // A landing is seen as vy turning from downward to zero or upward, which covers both
            // resting and bouncing.
            if (anim->vy <= 0 && before > 0) landed = true;
        }
        ASSERT_TRUE(landed) << c.vy;
        if (c.rests) {
            EXPECT_EQ(anim->vy, 0);
            EXPECT_TRUE(anim->end);
            anim->update();
            EXPECT_LT(anim->alpha, 1);  // fading has begun
        } else {
            EXPECT_LT(anim->vy, -3);
            // A bounce does not set end, so the fade of 0.05 has not started and alpha is still 1.
            EXPECT_FALSE(anim->end);
            EXPECT_EQ(anim->alpha, 1);
        }
    }
}

TEST_F(AnimTest, ParticleBornInsideTilesPassesThroughUntilClear) {
    for (Int c = 0; c < 20; ++c) setTile(c, 2, 1);  // a solid row 160..240
    // Born 10 pixels below the top of the solid row. Colliding from the start would stop it there,
    // so noCollide stays set until it is out.
    auto anim = add({.image = "white_square", .weight = 0.1, .vy = 10}, 400, 170);
    anim->update();
    EXPECT_TRUE(anim->noCollide);  // still inside
    for (int i = 0; i < 10; ++i) anim->update();
    EXPECT_FALSE(anim->noCollide);
    EXPECT_GT(anim->y, 240);
}

TEST_F(AnimTest, WaterRules) {
    // The water cell covers x 400 to 480 and y 160 to 240.
    setTile(5, 2, Map::TILE_WATER);
    auto outside = add({.image = "white_square", .onlyInWater = true}, 100, 100);
    EXPECT_EQ(updatesToRemoval(*outside, 1), 1);
    auto bubble = add({.image = "white_square", .onlyInWater = true}, 440, 200);
    EXPECT_EQ(updatesToRemoval(*bubble, 5), -1);
    // Falling into water with destroyOnImpact ends it even without weight.
    auto sinking = add({.image = "white_square", .vy = 1, .destroyOnImpact = true}, 440, 200);
    EXPECT_EQ(updatesToRemoval(*sinking, 1), 1);
    // Five updates of 0.6 pixels keep it within the water, so it survives because it moves upward,
    // not because it has left the cell.
    auto rising = add({.image = "white_square", .vy = -1, .destroyOnImpact = true}, 440, 220);
    EXPECT_EQ(updatesToRemoval(*rising, 5), -1);
}

TEST_F(AnimTest, DripBurstsIntoThreeDropletsAndDropletsVanishAtSpeed) {
    for (Int c = 0; c < 20; ++c) setTile(c, 5, 1);
    auto drip = add({.image = "dropper_particle_0001", .weight = 0.8, .vy = 8}, 400, 390);
    drip->noCollide = false;
    // The drip is already in the table and stays counted after its removal state is set, so the
    // three droplets are the whole difference.
    const int before = countInTable<Anim>();
    for (int i = 0; i < 3 && drip->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) drip->update();
    EXPECT_EQ(drip->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countInTable<Anim>(), before + 3);
    int droplets = 0;
    for (const auto& o : Sprites::sprite) {
        auto a = std::dynamic_pointer_cast<Anim>(o);
        // The image name tells the droplets from the drip, as both are of the same class.
        if (!a || a->fileName != "dropper_particle_0008") continue;
        ++droplets;
        EXPECT_LE(a->vy, -5);
        EXPECT_EQ(a->fade, 0.02);
        EXPECT_EQ(a->weight, 0.8);
    }
    EXPECT_EQ(droplets, 3);

    auto droplet = add({.image = "dropper_particle_0008", .weight = 0.8, .vy = 9}, 400, 395);
    droplet->noCollide = false;
    // The collision is called directly, which fixes the speed at impact: at 9 the droplet is gone
    // at once, at 1 it comes to rest and sets end.
    droplet->verticalCollision(1);
    EXPECT_EQ(droplet->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    auto slow = add({.image = "dropper_particle_0008", .fade = 0.02, .weight = 0.8, .vy = 1}, 400, 399.9);
    slow->noCollide = false;
    slow->verticalCollision(1);
    EXPECT_TRUE(slow->end);
    // The fade starts from full alpha at rest: 1 / 0.02 - 1 = 49.
    EXPECT_EQ(updatesToRemoval(*slow), 49);
}

TEST_F(AnimTest, WallsReverseWeightedParticlesAndEndImpactOnes) {
    auto bouncy = add({.image = "white_square", .weight = 1, .vx = 5});
    bouncy->horizontalCollision(1, false);
    // The wall turns the speed round and keeps six tenths of it: 5 * -0.6 = -3.
    EXPECT_EQ(bouncy->vx, -3);
    auto fragile = add({.image = "white_square", .vx = 5, .destroyOnImpact = true});
    fragile->horizontalCollision(1, false);
    EXPECT_EQ(fragile->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(AnimTest, FramesOutsideTheRunAreNotDrawn) {
    auto anim = add({.image = "puff0001", .frames = 5});
    // Covers both ends of the run and the first frame beyond each. Frame is set by hand and no
    // update runs, so draw() itself has to refuse 5 and -1.
    for (Int frame : {0, 4, 5, -1}) {
        pack->draws.clear();
        anim->frame = frame;
        anim->draw();
        const bool inRun = frame >= 0 && frame < 5;
        ASSERT_EQ(pack->draws.size(), inRun ? 1u : 0u) << frame;
        if (inRun) {
            EXPECT_EQ(pack->draws[0].index, 10 + frame);
        }
    }
}

}  // namespace
