/*
 * Follows flames, motes, leaves, rain and clouds through their updates, from construction to
 * removal. A particle is built with its own varying layer, speed or frame, put in the sprite table
 * by Sprites::add and then updated by hand. Removal is seen as a state set on the object, which
 * the test's shared_ptr keeps readable. Where a value varies from one particle to the next, the
 * test computes its expectation from the particle's own fields or repeats until both outcomes have
 * appeared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Main.h"
#include "effects/AtmopsphericParticle.h"
#include "effects/Cloud.h"
#include "effects/FlameParticle.h"
#include "effects/Leaf.h"
#include "effects/Rain.h"
#include "world/Utils.h"
#include "world/WorldTestSupport.h"

namespace {

class AmbientParticlesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The image counts set the lifetimes checked below: 17 for a flame and 25 for each kind of
        // splash.
        for (Int i = 0; i < 17; ++i) pack->addImage(numbered("flameParticle", i + 1), 100 + i, 30, 30);
        pack->addImage("rain_0001", 200, 8, 30);
        for (Int i = 0; i < 25; ++i) {
            pack->addImage(numbered("rain_splash_", i + 1), 210 + i, 60, 40);
            pack->addImage(numbered("rain_wall_splash_", i + 1), 240 + i, 40, 60);
        }
        pack->addImage("mapCloudMain", 300, 400, 180);
    }
    // Pads to four digits, so 7 becomes "0007". The number may have no more than four digits,
    // since the subtraction is unsigned and would wrap.
    static std::string numbered(const std::string& stem, Int n) {
        std::string digits = std::to_string(n);
        return stem + std::string(4 - digits.size(), '0') + digits;
    }
    static bool removed(const GameObject& o) { return o.state == Sprites::STATE_ABOUT_TO_BE_CLEARED; }
};

TEST_F(AmbientParticlesTest, FlameLifetimeTrailAndUndrawnFrames) {
    auto standing = std::make_shared<FlameParticle>();
    Sprites::add(standing, true, false, 400, 300, 0);
    EXPECT_EQ(standing->frame, -2);
    int removedAt = -1;
    // The flame is drawn before it is updated, so round k shows frame k - 3. Round 20 finds frame
    // 17, past the last image, and its update removes the flame. The limit of 25 only ends the
    // loop if that never happens.
    for (int k = 1; k <= 25 && removedAt < 0; ++k) {
        pack->draws.clear();
        standing->draw();
        // Frames -2, -1 and 17 lie outside the seventeen images.
        EXPECT_EQ(pack->draws.size(), standing->frame >= 0 && standing->frame < 17 ? 1u : 0u) << standing->frame;
        standing->update();
        if (removed(*standing)) removedAt = k;
    }
    EXPECT_EQ(removedAt, 20);
    EXPECT_EQ(standing->x, 400);  // angle -1: it does not move

    // At 45 degrees sine and cosine have the same size, so the ratio of vy to vx shows the upward
    // factor of three by itself.
    auto thrown = std::make_shared<FlameParticle>(true, -Utils::DEGREES_90 / 2);
    Sprites::add(thrown, true, false, 400, 300, 0);
    EXPECT_GT(thrown->vx, 0);
    EXPECT_LT(thrown->vy, 0);
    EXPECT_NEAR(thrown->vy, -3 * thrown->vx, 1e-9);  // three times as fast upward
    // Counted after the thrown flame was added, so the difference is made up of the flames it
    // leaves behind. Integer division puts the new ones at updates 2, 4 and 6.
    const int before = countInTable<FlameParticle>();
    Float prevY = thrown->y;
    for (int k = 1; k <= 6; ++k) {
        thrown->update();
        EXPECT_EQ(countInTable<FlameParticle>(), before + k / 2) << k;  // one every second update
        EXPECT_EQ(thrown->grav, k);
        prevY = thrown->y;
    }
    (void)prevY;
    // Standing flames never add others.
    for (const auto& o : Sprites::sprite) {
        auto flame = std::dynamic_pointer_cast<FlameParticle>(o);
        // What remains are the flames of the trail. They stand still and do not spawn, which keeps
        // the trail from multiplying.
        if (flame && flame != thrown && flame != standing) {
            EXPECT_FALSE(flame->spawnOthers);
            EXPECT_EQ(flame->angle, -1);
        }
    }
}

TEST_F(AmbientParticlesTest, MotesAndLeavesDriftAndLeaveAboveOrBelow) {
    // With the camera at 0, STAGE_HEIGHT is exactly the lower edge of the view, so one step down
    // takes a mote out and one step up does not.
    Map::cameraTop = 0;
    int motesDown = 0, motesUp = 0;
    for (int i = 0; i < 60; ++i) {
        auto mote = std::make_shared<AtmopsphericParticle>();
        EXPECT_TRUE(mote->vx == -1.5 - mote->layer * 0.05 || mote->vx == -0.5 - mote->layer * 0.05);
        EXPECT_TRUE(mote->layer == 4 || mote->layer == 5);
        EXPECT_GE(mote->alpha, 0.8);
        Sprites::add(mote, true, false, 500, Main::STAGE_HEIGHT, 0);
        mote->update();
        if (mote->vy > 0) {
            ++motesDown;
            // Deeper layers fall more slowly: 0.8 for layer 4 and 0.75 for layer 5.
            EXPECT_NEAR(mote->vy, 1 - 0.05 * mote->layer, 1e-12);
            EXPECT_TRUE(removed(*mote));  // added at the bottom edge, gone at once
        } else {
            ++motesUp;
            EXPECT_FALSE(removed(*mote));
        }
    }
    // Both branches above must have been taken, or one of them would have gone unchecked.
    EXPECT_GT(motesDown, 0);
    EXPECT_GT(motesUp, 0);

    for (int i = 0; i < 60; ++i) {
        auto leaf = std::make_shared<Leaf>();
        // The sign is left open, as a leaf may start upward or downward.
        EXPECT_GE(std::abs(leaf->vy), 0.6 - 1e-12);
        EXPECT_TRUE(leaf->layer >= 2 && leaf->layer <= 4);
        EXPECT_NEAR(leaf->xScale, 1 + 0.1 * leaf->layer, 1e-12);
        EXPECT_TRUE(leaf->frame >= 0 && leaf->frame < 6);
        if (leaf->layer == 2) {
            EXPECT_EQ(leaf->red, 0.7);
            EXPECT_EQ(leaf->blue, 1);
        }
        if (leaf->layer == 4) {
            EXPECT_EQ(leaf->red, 1);
        }
        Sprites::add(leaf, true, false, 1920, 500, 0);
        const Float x0 = leaf->x;
        leaf->update();
        EXPECT_NEAR(leaf->x, x0 + 2 + leaf->vx, 1e-9);  // the sway starts at phase 0
        EXPECT_NEAR(leaf->angle, 0.05, 1e-12);
    }
    auto leaf = std::make_shared<Leaf>();
    Sprites::add(leaf, true, false, 1920, 1079, 0);
    // Set by hand because the starting direction varies. A rising leaf would not leave at the
    // bottom.
    leaf->vy = 2;
    leaf->update();
    EXPECT_TRUE(removed(*leaf));
}

TEST_F(AmbientParticlesTest, RainFallsSplashesAndGoes) {
    for (Int c = 0; c < 20; ++c) setTile(c, 8, 1);  // a floor at y 640
    for (Int r = 0; r < 8; ++r) setTile(2, r, 1);   // a wall from x 160 to 240
    setTile(10, 7, Map::TILE_WATER);                // a puddle cell 800..880, 560..640

    auto drop = std::make_shared<Rain>();
    EXPECT_EQ(drop->width, 5);
    // One value, the frame, decides both speeds: frame 4 would give vx -5 and vy 11.
    EXPECT_NEAR(drop->vx, 0.5 * drop->frame - 7, 1e-12);
    EXPECT_EQ(drop->vy, 15 - drop->frame);
    Sprites::add(drop, true, false, 1200, 600, 0);
    int updates = 0;
    // The swapped image marks the touch. The limit keeps a drop that misses the floor from looping
    // forever.
    while (drop->image == drop->rainImage && updates < 20) {
        drop->update();
        ++updates;
    }
    ASSERT_EQ(drop->image, drop->splashImage);
    // Shown 12 pixels above where it touched (y 639), then carried on by
    // the rest of the movement step.
    EXPECT_NEAR(drop->y, 639 - 12 + drop->vy, 1e-9);
    // The next update brings the splash to its first image, so nothing is drawn in between.
    EXPECT_EQ(drop->frame, -1);
    pack->draws.clear();
    drop->draw();
    EXPECT_TRUE(pack->draws.empty());  // frame -1 is not the splash's
    int splashUpdates = 0;
    while (!removed(*drop) && splashUpdates < 100) {
        drop->update();
        ++splashUpdates;
    }
    // As many updates as the splash has images.
    EXPECT_EQ(splashUpdates, 25);

    auto wall = std::make_shared<Rain>();
    // Ten pixels right of the wall's face at 240. Drops drift to the left, so this one meets the
    // wall long before the floor.
    Sprites::add(wall, true, false, 250, 300, 0);
    for (int k = 0; k < 5 && wall->image == wall->rainImage; ++k) wall->update();
    ASSERT_EQ(wall->image, wall->splashWallImage);
    EXPECT_NEAR(wall->x, 242 + 12 + wall->vx, 1e-9);  // moving left: 12 pixels right of the touch
    wall->horizontalCollision(1, false);  // a second wall hit changes nothing
    EXPECT_EQ(wall->rotation, 0);

    auto right = std::make_shared<Rain>();
    Sprites::add(right, true, false, 100, 300, 0);
    // Called directly, so the result does not depend on the drop's own leftward speed. The splash
    // is set 12 pixels back from the hit, 100 - 12 = 88, and turned round.
    right->horizontalCollision(1, false);
    EXPECT_EQ(right->rotation, Utils::DEGREES_180);
    EXPECT_EQ(right->x, 88);

    auto puddle = std::make_shared<Rain>();
    // The start lies inside the water cell and more than one step above the floor at 640, so it
    // must be the water that causes the splash.
    Sprites::add(puddle, true, false, 840, 590, 0);
    puddle->update();
    EXPECT_EQ(puddle->image, puddle->splashImage);
    // Taken after the first update, because that one still moves the drop.
    const Float x = puddle->x, y = puddle->y;
    puddle->update();
    EXPECT_EQ(puddle->x, x);  // it moves no further
    EXPECT_EQ(puddle->y, y);

    auto below = std::make_shared<Rain>();
    Sprites::add(below, true, false, 1500, 1075, 0);
    below->update();
    EXPECT_TRUE(removed(*below));
}

TEST_F(AmbientParticlesTest, CloudDriftsAndWrapsWithItsCompanion) {
    Map::screenLockedRight = 9000;
    Map::screenLockedTop = 100;
    auto cloud = std::make_shared<Cloud>();
    // The third argument starts the cloud, and that is what creates its companion in target.
    Sprites::add(cloud, true, true, 5000, 0, 105.1);
    ASSERT_TRUE(cloud->target);
    EXPECT_EQ(cloud->target->fileName, "mapCloudMain");
    EXPECT_EQ(cloud->target->layer, 3);
    EXPECT_EQ(cloud->target->frameWidth, 400);
    // The drift is 0.1 to the left, so x becomes 4759.95, just below 4760, and jumps to 10670 in
    // the same update.
    cloud->x = 4760.05;  // 0.1 from 5160 - 400: past it after the drift
    cloud->update();
    EXPECT_EQ(cloud->target->y, cloud->y - 200);
    EXPECT_NEAR(cloud->x, 9000 + 1920 - 250, 1e-9);
    // Together with the update above this makes 31, so ten more steps follow the wrap in update
    // 21.
    for (int k = 0; k < 30; ++k) cloud->update();
    EXPECT_NEAR(cloud->z, 3728, 1e-6);  // wrapped in update 21, when z fell below the top
    // The locks are static and outlast this cloud, so they are unset before the next one is made.
    Map::screenLockedRight = Map::screenLockedTop = -1;

    auto lonely = std::make_shared<Cloud>();
    Sprites::add(lonely, true, false, 100, 0, 0);  // not started: no companion
    lonely->update();
    // Without a companion the update still has to run and drift as usual.
    EXPECT_NEAR(lonely->x, 99.9, 1e-12);
}

}  // namespace
