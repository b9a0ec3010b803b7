/*
 * Tests of a toaster that throws players, slime, a training dummy and a security camera. Each
 * object is placed in the map and stepped by its own update, and the results are read from its
 * fields, the player and the map cell. The camera tests depend on Sprites::player, the main
 * player, as well as on the objects in the sprite list, so a helper sets up both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "effects/ControlInstruction.h"
#include "levelobjects/Camera.h"
#include "levelobjects/Slime.h"
#include "levelobjects/TestDummy.h"
#include "levelobjects/Toaster.h"
#include "levelobjects/TraversalTestSupport.h"
#include "platform/Assets.h"
#include "skeletal/runtime/Rig.h"
#include "world/Utils.h"

namespace {

using LaunchersTest = TraversalTest;

TEST_F(LaunchersTest, ToasterLoadsAGroundedPlayerAndThrowsItOnThe31stFrame) {
    auto t = place<Toaster>(5);
    auto p = addPlayer(t->x + 5);
    p->grounded = 0;
    p->activating = true;
    t->update();
    EXPECT_EQ(t->state, Sprites::STATE_IDLE) << "too long in the air";
    // Kept in a local, so that the prompt's state can still be read after the toaster has been
    // loaded.
    auto prompt = t->controlinstruction;
    ASSERT_NE(prompt, nullptr);
    p->grounded = 1;
    t->update();
    EXPECT_EQ(t->state, Sprites::STATE_ACTIVATE_SWITCH);
    EXPECT_EQ(p->state, Sprites::STATE_INACTIVE);
    EXPECT_EQ(p->x, t->x);
    EXPECT_EQ(p->y, t->y);
    EXPECT_EQ(t->frame, 1);
    EXPECT_EQ(prompt->state, Sprites::STATE_OFF);
    p->activating = false;
    p->x += 30;  // placed once, not held
    // These 30 updates must leave the player loaded, even with the button released; the next one
    // throws it.
    for (int i = 0; i < 30; ++i) t->update();
    EXPECT_EQ(p->state, Sprites::STATE_INACTIVE);
    EXPECT_EQ(p->x, t->x + 30);
    t->update();
    EXPECT_EQ(p->state, Sprites::STATE_JUMPING);
    EXPECT_EQ(p->vy, Toaster::LAUNCH_SPEED);
    EXPECT_EQ(t->frame, 0);
    EXPECT_EQ(t->state, Sprites::STATE_IDLE);
    EXPECT_EQ(t->yScale, 2.0);
}

TEST_F(LaunchersTest, SlimeWritesOnlyTheTileByte) {
    setTile(5, 8, 26);
    // Tile and flag are separate bytes of one cell. The flag of 21 must survive both the placing
    // and the removal of the slime, although the tile changes each time.
    Map::updateCell(Map::getCell(5, 8), 2, 21);
    auto s = place<Slime>(5);
    EXPECT_EQ(tile(5, 8), Map::TILE_SLIME);
    EXPECT_EQ(Map::getFlag(Map::cellAt(5, 8)), 21);
    EXPECT_EQ(s->rotation, 0.001);
    Sprites::clear(s->index);
    EXPECT_EQ(tile(5, 8), 0) << "empty, not the tile it replaced";
    EXPECT_EQ(Map::getFlag(Map::cellAt(5, 8)), 21);
}

TEST_F(LaunchersTest, TheDummyPlaysSmackedOnEveryHitAndNeverDies) {
    // The dummy's rig is needed to read its current animation, so the assets must load first or
    // the test stops here.
    ASSERT_TRUE(Assets::init());
    struct Case {
        const char* flip;
        Int facing;
    };
    // Only the exact text "false" keeps it facing right; an empty value and "False" with a capital
    // both count as flipped.
    for (const Case c : {Case{"false", 1}, Case{"true", -1}, Case{"", -1}, Case{"False", -1}}) {
        auto d = place<TestDummy>(5, 8, {{"Flip[b]", c.flip}, {"X offset", "12.5"}});
        EXPECT_EQ(d->facing, c.facing) << c.flip;
        // The centre of column 5 is 440, and the offset of 12.5 is added as a fraction, not
        // rounded.
        EXPECT_EQ(d->x, 452.5);
        Sprites::clear(d->index);
    }
    auto d = place<TestDummy>(5);
    ASSERT_NE(d->rig, nullptr);
    const std::string idle = d->_idle;
    EXPECT_EQ(d->rig->currentAnimation(), idle);
    auto attacker = addPlayer(300);
    for (int i = 0; i < 3; ++i) {
        // The hit reports false and uses up no hp, and even a knock-back leaves the dummy without
        // speed. The animation must start again on each of the three hits.
        EXPECT_FALSE(d->hit(-1, Sprites::ATTACK_KNOCK_BACK, attacker, 1));
        EXPECT_EQ(d->rig->currentAnimation(), "smacked");
        d->update();
    }
    EXPECT_EQ(d->hp, 1);
    EXPECT_EQ(d->vx, 0);
    EXPECT_NE(d->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    for (int i = 0; i < 120; ++i) d->update();
    EXPECT_EQ(d->rig->currentAnimation(), idle) << "back to the idle it started with";
}

class SecurityCameraTest : public TraversalTest {
protected:
    // A camera at column 5, row 4, its beam turned straight to the right.
    std::shared_ptr<Camera> level(std::map<std::string, std::string> properties = {}) {
        auto cam = place<Camera>(5, 4, std::move(properties));
        // The field named cos takes an angle in radians here, not a cosine. With a rotation speed
        // of 0 the beam stays level, so distances along x are distances along the beam.
        cam->cos = std::numbers::pi / 2;
        cam->rotationSpeed = 0;
        return cam;
    }
    // A player whose box middle lies on the beam, `distance` px along it.
    std::shared_ptr<Player> playerAt(const Camera& cam, Float distance) {
        // y is the player's feet. With a body 75 px high, feet 37.5 px below the camera put the
        // middle of the box at the beam's height.
        auto p = addPlayer(cam.x + distance, cam.y + 75 / 2.0);
        Sprites::player = p;
        return p;
    }
};

TEST_F(SecurityCameraTest, TheBeamSeesPlayersFrom40To330Pixels) {
    struct Case {
        Float distance;  // of the player's near edge
        bool seen;
    };
    // The probes lie 40, 50, ... 330 px out; the body is 30 px wide, so it is
    // seen once its far edge passes 40.
    for (const Case c : {Case{9, false}, Case{11, true}, Case{325, true}, Case{335, false}}) {
        Sprites::clearAll();
        Sprites::start();
        auto cam = level();
        // The table gives the near edge and x is the middle, so half the width of 30 is added. A
        // near edge at 9 puts the far edge at 39, short of the first probe, while 11 puts it at
        // 41.
        auto p = playerAt(*cam, c.distance + 15.0);
        cam->update();
        EXPECT_EQ(cam->state == Sprites::STATE_ON, c.seen) << c.distance;
    }
}

TEST_F(SecurityCameraTest, TheAlarmFiresOnceThenTracksTheMainPlayer) {
    auto cam = level();
    auto door = marker(0, 0);
    cam->linkages = {door};
    auto p = playerAt(*cam, 200);
    cam->update();
    EXPECT_EQ(cam->state, Sprites::STATE_ON);
    EXPECT_EQ(cam->frame, 1);
    EXPECT_EQ(door->alpha, 0.5);
    // The player is now behind the camera and off the old beam, yet the camera must follow: once
    // on, it turns to the middle of the player's box and flips upright for the left side.
    p->x = cam->x - 200;
    p->y = cam->y + 50;
    for (int i = 0; i < 5; ++i) cam->update();
    EXPECT_EQ(door->alpha, 0.5) << "the linkages fire once";
    EXPECT_NEAR(cam->rotation, Utils::angleBetweenPoints(p->x, p->y - p->height / 2, cam->x, cam->y), 1e-9);
    EXPECT_EQ(cam->yScale, -1);
}

TEST_F(SecurityCameraTest, NothingWithoutAMainPlayerOffScreenOrBehindAnotherObject) {
    auto cam = level();
    auto p = playerAt(*cam, 200);
    Sprites::player = nullptr;
    const Float rotation = cam->rotation;
    cam->update();
    EXPECT_EQ(cam->rotation, rotation);
    EXPECT_EQ(cam->state, Sprites::STATE_OFF);

    Sprites::player = p;
    Map::cameraLeft = 5000;
    cam->update();
    EXPECT_EQ(cam->state, Sprites::STATE_OFF) << "off screen";
    Map::cameraLeft = 0;

    // The player is taken out and put back after the wall. The wall is 400 px square and centred
    // 200 px along the beam, so it covers the beam's whole reach as well as the player.
    Sprites::clear(p->index);
    auto wall = addTarget(cam->x + 200, cam->y + 200, Sprites::TEAM_ENEMIES, 10, 400, 400);
    p = playerAt(*cam, 200);
    cam->update();
    EXPECT_EQ(cam->state, Sprites::STATE_OFF) << "hidden behind a hittable object";
    Sprites::clear(wall->index);
    cam->update();
    EXPECT_EQ(cam->state, Sprites::STATE_ON);
}

TEST_F(SecurityCameraTest, MountingFlagsAndLights) {
    pack->addImage("camera_light", 1, 80, 60);
    pack->addImage("camera_light_active", 2, 80, 60);
    pack->addImage("camera_light_good", 3, 80, 60);
    struct Case {
        Int flag;
        Float rotation;
        Float yScale;
    };
    for (const Case c : {Case{8, Utils::DEGREES_45, 1}, Case{7, Utils::DEGREES_135, -1},
                         Case{6, -Utils::DEGREES_45, 1}, Case{5, -Utils::DEGREES_135, -1}, Case{0, 0.01, 1}}) {
        // The flag in the cell outlives the camera of the previous case, so it is cleared before
        // the next one is placed.
        Map::updateCell(Map::getCell(8, 4), 2, 0);
        auto cam = place<Camera>(8, 4, {}, c.flag);
        EXPECT_DOUBLE_EQ(cam->rotation, c.rotation) << c.flag;
        EXPECT_EQ(cam->yScale, c.yScale) << c.flag;
        Sprites::clear(cam->index);
    }
    auto good = place<Camera>(2, 4, {{"Red light[b]", "false"}});
    EXPECT_EQ(good->IMAGE_LIGHT_ACTIVE, 3);
    EXPECT_EQ(good->lightimage, 1);
    auto bare = place<Camera>(3, 4);
    // Properties are emptied and start() is run again, to test keys that are absent and not just
    // set to a default.
    bare->properties->clear();
    bare->start();
    EXPECT_EQ(bare->IMAGE_LIGHT_ACTIVE, 2) << "no key: the red light";
    EXPECT_EQ(bare->rotationSpeed, 0.01) << "no key: the constructor's speed";
}

}  // namespace
