/*
 * Checks when a follower appears, when it chases its target and which body a rock shows. The
 * fixture places a target at x 1000, and follower() puts a fresh follower at a chosen x on the
 * same z, so the distance between them is the difference in x. The tests call update() by hand,
 * one call per frame, and read the follower's fields. The player profile is global, so the last
 * test swaps it and puts it back.
 */
#include <memory>

#include "items/PlayerProfile.h"
#include "skeletal/runtime/Rig.h"
#include "worldmap/MapFollower.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapFollowerTest : public WorldMapTest {
protected:
    std::shared_ptr<GameObject> lead;

    void SetUp() override {
        WorldMapTest::SetUp();
        lead = std::make_shared<GameObject>();
        Sprites::add(lead, true, false, 1000, 0, 1000);
    }

    std::shared_ptr<MapFollower> follower(Int hideLength, Float x = 1000) {
        // The last two numbers are the chase limits in tiles. With 80-pixel tiles, a chase starts
        // beyond 160 pixels and ends within 120.
        auto f = std::make_shared<MapFollower>(lead, "rock", "idle", "run", "", 0.7, -1, hideLength, 2.0, 1.5);
        Sprites::add(f, true, true, x, 0, 1000);
        return f;
    }
};

// Hidden, frozen and not animated before hideLength; visible from that frame.
TEST_F(MapFollowerTest, StaysHiddenAndStillUntilItsHideLength) {
    for (Int hideLength : {80, 0}) {
        auto f = follower(hideLength, 1400);  // far enough to chase
        EXPECT_FALSE(f->visible);
        const Float startX = f->x;
        // Runs hideLength - 1 updates: 79 for 80 and none for 0, where the first update below
        // already has to show it.
        for (Int frame = 1; frame < hideLength; ++frame) f->update();
        EXPECT_FALSE(f->visible) << hideLength;
        EXPECT_EQ(f->x, startX) << hideLength;
        EXPECT_EQ(f->state, Sprites::STATE_IDLE);
        f->update();
        EXPECT_TRUE(f->visible) << hideLength;
        EXPECT_EQ(f->state, Sprites::STATE_MOVING) << "more than two tiles behind: it chases";
        f->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

// Chasing starts beyond distStartChase tiles and ends within distEndChase;
// between the two the state is kept. A third animation holds it still.
TEST_F(MapFollowerTest, HysteresisInTilesAndAThirdAnimationHoldsIt) {
    const struct {
        Float distance;
        Int from;
        Int to;
    } cases[] = {
        {170, Sprites::STATE_IDLE, Sprites::STATE_MOVING},   {130, Sprites::STATE_IDLE, Sprites::STATE_IDLE},
        {130, Sprites::STATE_MOVING, Sprites::STATE_MOVING}, {110, Sprites::STATE_MOVING, Sprites::STATE_IDLE},
        {161, Sprites::STATE_IDLE, Sprites::STATE_MOVING},   {159, Sprites::STATE_IDLE, Sprites::STATE_IDLE},
    };
    for (const auto& c : cases) {
        auto f = follower(0, 1000 + c.distance);
        // The starting state is set by hand because at 130 pixels, between the limits, the result
        // depends on it.
        f->changeState(c.from);
        f->update();
        EXPECT_EQ(f->state, c.to) << c.distance << " from " << c.from;
        EXPECT_EQ(f->facing, -1) << "the target on its left: facing is dir";
        f->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    auto f = follower(0, 1400);
    ASSERT_NE(f->rig, nullptr) << "the rock's skeleton did not load";
    f->update();
    f->update();
    const Float x = f->x;
    EXPECT_LT(x, 1400) << "running toward the target";
    f->rig->anim("entermap", false);
    for (int i = 0; i < 5; ++i) f->update();
    EXPECT_EQ(f->x, x);
}

TEST_F(MapFollowerTest, ARockShowsTheFirstPlayersRockLevel) {
    auto saved = Main::player1;
    Main::player1 = std::make_shared<PlayerProfile>();
    const struct {
        Int level;
        // The number in the name is the level plus one, in four digits: level 9 gives 0010. Level
        // 0 has the plain body.
        const char* attachment;
    } cases[] = {{0, "rockBody"}, {1, "rockBodyUpgrade0002"}, {9, "rockBodyUpgrade0010"}};
    for (const auto& c : cases) {
        Main::player1->level_rock = c.level;
        auto f = follower(0);
        f->update();
        // The slot has this same name at each level; only its attachment changes.
        EXPECT_EQ(f->rig->getSlotAttachment("rockBodyUpgrade0002"), c.attachment) << c.level;
    }
    Main::player1 = saved;
}

}  // namespace
