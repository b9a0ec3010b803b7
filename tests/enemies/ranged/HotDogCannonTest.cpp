#include <gtest/gtest.h>

#include <cmath>

#include "RangedFixture.h"
#include "effects/SimpleDrawTriangle.h"
#include "enemies/ranged/HotDogCannon.h"
#include "world/Utils.h"

namespace {

using HotDogCannonTest = RangedFixture;

// A cannon already hunting `player` from the station left of and above it.
std::shared_ptr<HotDogCannon> huntingFromTheLeft(const std::shared_ptr<GameObject>& player) {
    auto cannon = std::make_shared<HotDogCannon>();
    Sprites::add(cannon, true, false, player->x - 240, player->y - 80, 0);
    cannon->start();
    cannon->positions = {{-240, -80}};
    cannon->target = player;
    cannon->changeState(Sprites::STATE_COMBAT_MODE);
    return cannon;
}

// Frames until the cannon aims (it then winds up), at most `limit`.
bool untilAimed(const std::shared_ptr<HotDogCannon>& cannon, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
        cannon->update();
        if (cannon->state == Sprites::STATE_ANTICIPATION) return true;
    }
    return false;
}

TEST_F(HotDogCannonTest, BeamEndsAtTheFirstWallOrAt800Pixels) {
    // Wall behind the player: the beam ends on it.
    column(15, 0, FLOOR_ROW);
    auto player = addPlayer(1000);
    auto cannon = huntingFromTheLeft(player);
    ASSERT_TRUE(untilAimed(cannon));
    EXPECT_TRUE(Map::solid(Map::xToColumn(cannon->targetX), Map::yToRow(cannon->targetY)));
    EXPECT_GE(cannon->targetX, 15 * 80.0);
    EXPECT_LT(cannon->targetX, 15 * 80.0 + 4);

    // Open room (ground only under the player): 800 pixels from the mouth.
    Map::init(40, 12);
    floor(FLOOR_ROW, 12, 12);
    cannon->changeState(Sprites::STATE_COMBAT_MODE);
    cannon->aimTimer = 0;
    ASSERT_TRUE(untilAimed(cannon));
    const FloatPoint m = cannon->mouth();
    EXPECT_NEAR(Utils::distanceBetweenPoints(m.x, m.y, cannon->targetX, cannon->targetY), 800, 1);
    EXPECT_GT(cannon->targetX, player->x);  // through the player's centre
}

TEST_F(HotDogCannonTest, BeamHitsEveryPlayerOnItsLineExceptThoseThrownBack) {
    auto near = addPlayer(700, FEET, true);
    auto far = addPlayer(900, FEET, true);
    auto knocked = addPlayer(1100, FEET, true);
    knocked->state = Sprites::STATE_THROWN_BACK;
    const Float hp = near->hp;
    auto cannon = huntingFromTheLeft(near);
    cannon->x = 400;
    cannon->y = 650;
    cannon->facing = 1;
    cannon->targetX = 1400;
    cannon->targetY = FEET - 37;
    cannon->changeState(Sprites::STATE_ACTIVE);
    cannon->update();
    ASSERT_TRUE(cannon->rainbowBeam);
    EXPECT_TRUE(cannon->rainbowBeam->visible);
    EXPECT_EQ(near->hp, hp - 3);
    EXPECT_EQ(far->hp, hp - 3);
    EXPECT_EQ(knocked->hp, hp);
    EXPECT_EQ(near->state, Sprites::STATE_THROWN_BACK);
    // Row 0 of the mesh lies at the beam's end, 40 pixels across.
    const auto& pts = cannon->rainbowBeam->points;
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR((pts[0]->x + pts[1]->x) / 2, 1400, 1e-6);
    EXPECT_NEAR(Utils::distanceBetweenPoints(pts[0]->x, pts[0]->y, pts[1]->x, pts[1]->y), 40, 1e-6);
    // The next frame hits nobody again: they are all thrown back.
    cannon->update();
    EXPECT_EQ(near->hp, hp - 3);
    // Any change of state hides the beam.
    cannon->changeState(Sprites::STATE_INACTIVE);
    EXPECT_FALSE(cannon->rainbowBeam->visible);
}

TEST_F(HotDogCannonTest, HuntsNearPlayersAndJoinsTheCameraUnlessTheFlagReadsFalse) {
    struct Case {
        const char* value;
        bool onCamera;
    };
    const Case cases[] = {{"false", false}, {"true", true}, {"False", true}, {"", true}};
    for (const auto& c : cases) {
        Map::cameraTargets.clear();
        auto player = addPlayer(1000);
        auto cannon = std::make_shared<HotDogCannon>();
        (*cannon->properties)["Include on camera[b]"] = c.value;
        Sprites::add(cannon, true, false, 1400, 600, 0);
        cannon->start();
        cannon->update();
        EXPECT_EQ(cannon->state, Sprites::STATE_IDLE);  // 400 pixels away
        cannon->x = 1200;
        cannon->update();
        EXPECT_EQ(cannon->state, Sprites::STATE_COMBAT_MODE) << c.value;
        EXPECT_EQ(inCamera(cannon.get()), c.onCamera) << c.value;
        // Back to hovering (target gone) leaves the camera.
        player->canBeHit = false;
        cannon->changeState(Sprites::STATE_INACTIVE);
        for (int i = 0; i < 30; ++i) cannon->update();
        EXPECT_EQ(cannon->state, Sprites::STATE_IDLE) << c.value;
        EXPECT_FALSE(inCamera(cannon.get()));
        cannon->die();
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(HotDogCannonTest, HitsDazeOnceAndKnockBackRecovers) {
    auto player = addPlayer(1000);
    auto cannon = huntingFromTheLeft(player);
    cannon->hit(1, Sprites::ATTACK_NORMAL, player);
    EXPECT_EQ(cannon->state, Sprites::STATE_DAZED);
    EXPECT_EQ(cannon->timer, 20);
    for (int i = 0; i < 5; ++i) cannon->update();
    cannon->hit(1, Sprites::ATTACK_NORMAL, player);  // does not lengthen the daze
    EXPECT_EQ(cannon->timer, 15);
    for (int i = 0; i < 15; ++i) cannon->update();
    EXPECT_EQ(cannon->state, Sprites::STATE_COMBAT_MODE);
    // A knock-back leaves it thrown back; it comes back to the hunt.
    cannon->hit(1, Sprites::ATTACK_KNOCK_BACK, player);
    EXPECT_EQ(cannon->state, Sprites::STATE_THROWN_BACK);
    for (int i = 0; i < 20; ++i) cannon->update();
    EXPECT_EQ(cannon->state, Sprites::STATE_COMBAT_MODE);
    // The lethal hit kills without a daze and takes the beam with it.
    auto beam = cannon->rainbowBeam;
    cannon->hit(5, Sprites::ATTACK_NORMAL, player);
    EXPECT_EQ(cannon->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(beam->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(cannon->rainbowBeam, nullptr);
}

}  // namespace
