/*
 * Steps the end-of-level celebration effects one update at a time and checks when, where and how
 * they show: a burst that throws rings of sparks, one spark's flight, a rocket and a piece of
 * confetti. Burst and spark are updated and drawn by hand, and what they draw is read back from a
 * recording pack installed as the endoflevel tilesheet. New sparks land in one static list that
 * outlives a test, so the fixture empties it before and after. The rocket goes through the sprite
 * table instead, where its explosion and trail are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/Main.h"
#include "effects/Anim.h"
#include "effects/Confetti.h"
#include "effects/FireWorkBurst.h"
#include "effects/Firework.h"
#include "world/Explosion.h"
#include "world/LevelStatics.h"
#include "world/Utils.h"
#include "world/WorldTestSupport.h"

namespace {

class FireworksTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> endoflevel;

    void SetUp() override {
        WorldTest::SetUp();
        endoflevel = std::make_shared<RecordingPack>();
        endoflevel->addImage("firework0001", 40, 160, 160);
        endoflevel->addImage("FireWorkParticle", 60, 30, 12);
        Tilesheets::endoflevel = endoflevel;
        // The burst test reads sparks by index, so one left over from an earlier test would shift
        // every position it checks.
        FireWorkParticle::fireworkparticles.clear();
    }
    void TearDown() override {
        FireWorkParticle::fireworkparticles.clear();
        Tilesheets::endoflevel = nullptr;
        WorldTest::TearDown();
    }
};

// A cycle takes 43 updates: 30 of waiting, 12 that draw one image each, and one that starts over.
// The three rings add 6, 4 and 6 sparks, which gives the running totals 6, 10 and 16.
TEST_F(FireworksTest, BurstCycle) {
    FireWork burst;
    EXPECT_EQ(burst.image, 40);
    EXPECT_EQ(burst.delay, 30);
    EXPECT_LE(std::abs(burst.x), Main::STAGE_HCENTRE - 300);
    EXPECT_LE(std::abs(burst.y), Main::STAGE_VCENTRE - 100);
    const Float firstX = burst.x;
    std::vector<std::size_t> sparksAfter;
    std::vector<Int> drawnFrames;
    for (int k = 1; k <= 43; ++k) {
        burst.update();
        sparksAfter.push_back(FireWorkParticle::fireworkparticles.size());
        endoflevel->draws.clear();
        burst.draw();
        // The images count up from index 40, so a drawn index of 45 is frame 5; an update that
        // draws nothing adds no entry.
        if (!endoflevel->draws.empty()) drawnFrames.push_back(endoflevel->draws[0].index - 40);
        if (k <= 30) {
            EXPECT_TRUE(endoflevel->draws.empty()) << k;
        }
    }
    EXPECT_EQ(sparksAfter[30], 6u);  // update 31
    EXPECT_EQ(sparksAfter[33], 6u);
    EXPECT_EQ(sparksAfter[34], 10u);  // update 35
    EXPECT_EQ(sparksAfter[39], 16u);  // update 40
    EXPECT_EQ(sparksAfter[42], 16u);
    EXPECT_EQ(drawnFrames, (std::vector<Int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(burst.delay, 30);  // update 43 picked a new spot and waits again
    EXPECT_NE(burst.x, firstX);

    // The first ring: straight up first, then every 60 degrees; half as wide.
    const auto& up = *FireWorkParticle::fireworkparticles[0];
    EXPECT_NEAR(up.vx, 0, 1e-9);
    EXPECT_NEAR(up.vy, -20, 1e-9);
    const auto& second = *FireWorkParticle::fireworkparticles[1];
    // The second spark leaves at -90 + 60 = -30 degrees, so its vx is cos(-30) * 10, about 8.66.
    EXPECT_NEAR(second.vx, std::cos(-Utils::DEGREES_90 + Utils::DEGREES_360 / 6) * 10, 1e-9);
    EXPECT_EQ(FireWorkParticle::fireworkparticles[10]->rotation, 0.001);  // the third ring's angle 0
}

TEST_F(FireworksTest, SparkPointsBackAlongItsPathAndFallsBack) {
    FireWorkParticle spark(20, 0, 0, -Utils::DEGREES_90);
    int climbing = 0;
    for (int k = 1; k <= 60; ++k) {
        const Float before = spark.y;
        spark.update();
        if (spark.y < before) {
            ++climbing;
            // It travels at -90 degrees, so pointing back along the path means +90. This is
            // checked only while y shrinks, because the direction turns round once it falls.
            EXPECT_NEAR(spark.rotation, Utils::DEGREES_90, 1e-9);
        }
    }
    EXPECT_EQ(climbing, 49);  // its upward speed is spent in update 50
    EXPECT_GT(spark.scale, 0.9);
    endoflevel->draws.clear();
    spark.draw();
    ASSERT_EQ(endoflevel->draws.size(), 1u);
    EXPECT_EQ(endoflevel->draws[0].x, Main::STAGE_HCENTRE + spark.x);
    EXPECT_EQ(endoflevel->draws[0].alignment, 48);

    // The list goes with the level statics.
    FireWorkParticle::fireworkparticles.push_back(std::make_shared<FireWorkParticle>(10, 0, 0, 0));
    LevelStatics::resetAll();
    EXPECT_TRUE(FireWorkParticle::fireworkparticles.empty());
}

TEST_F(FireworksTest, RocketFliesSixtyOneUpdatesThenExplodesHarmlessly) {
    pack->addImage("firework", 70, 20, 40);
    auto rocket = std::make_shared<Firework>();
    EXPECT_EQ(rocket->xScale, 3);
    const Float angle = std::atan2(rocket->vy, rocket->vx);
    EXPECT_GE(angle, -(Utils::DEGREES_135 - Utils::DEGREES_15) - 1e-9);
    // With y growing downwards, negative angles point up: the launch lies between -120 and -30
    // degrees.
    EXPECT_LE(angle, -Utils::DEGREES_30 + 1e-9);
    EXPECT_NEAR(std::hypot(rocket->vx, rocket->vy), 10, 1e-9);
    Sprites::add(rocket, true, true, 800, 700, 0);
    int explodedAt = -1;
    // The limit of 70 makes a rocket that never goes off fail with -1 instead of looping forever.
    for (int k = 1; k <= 70 && explodedAt < 0; ++k) {
        rocket->update();
        if (rocket->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) explodedAt = k;
    }
    EXPECT_EQ(explodedAt, 61);
    EXPECT_EQ(countInTable<Explosion>(), 1);
    int trail = 0;
    for (const auto& o : Sprites::sprite) {
        // The cast gives null for table entries of another type, and the file name separates the
        // trail from other animations.
        auto a = std::dynamic_pointer_cast<Anim>(o);
        if (a && a->fileName == "BombSparkParticle") ++trail;
    }
    EXPECT_GE(trail, 1);
}

TEST_F(FireworksTest, ConfettiStartsSmallAndFalling) {
    Confetti piece(300, -10);
    EXPECT_EQ(piece.vy, 3);
    EXPECT_EQ(piece.scale, 0.01);
    EXPECT_TRUE(piece.image >= 0 && piece.image < 5);
    EXPECT_TRUE(piece.vx >= -1 && piece.vx < 1);
}

}  // namespace
