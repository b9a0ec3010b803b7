/*
 * Drives a scene actor frame by frame over a flat floor and checks how it chooses its facing and
 * animation, when it counts as arrived, and how it is found by name. The fixture loads the assets
 * and lays the floor before a test places anything. The walking tests then add a target and an
 * actor, join them with goToGameObject and call update, since the walk advances only there. The
 * sprite table and the list of actors are shared static state, so a test that starts over must
 * clear the table first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "setpieces/Animationcat.h"
#include "skeletal/runtime/Rig.h"
#include "platform/Assets.h"
#include "world/WorldTestSupport.h"

namespace {

class AnimationcatTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        Map::init(80, 10);
        for (Int c = 0; c < 80; ++c) setTile(c, 4, 1);  // a floor at y 320
    }

    static std::shared_ptr<Animationcat> addActor(Float x, Int facingDir = 1, const std::string& name = "") {
        auto actor = std::make_shared<Animationcat>("pirateCove_bigEnemy", 1, "cat", 1, "running", "walking",
                                                    facingDir);
        Sprites::add(actor, true, true, x, 300, 0);
        // Set after the actor joined the table, so a lookup has to read the name as it stands at
        // the time of the call.
        actor->name = name;
        return actor;
    }
};

TEST_F(AnimationcatTest, WalksToItsTargetRunningWhenFarAndStopsWithin80) {
    auto node = addTarget(1000, 300);
    auto actor = addActor(500);
    ASSERT_TRUE(actor->rig);
    actor->goToGameObject(node);
    EXPECT_EQ(actor->state, Animationcat::STATE_MOVING);
    // Slow at first: the animation is left as it was.
    actor->update();
    EXPECT_EQ(actor->rig->currentAnimation(), "animation");
    // Ends on the first update that takes the speed past 0.5, and that same update must already
    // have switched the animation.
    for (int i = 0; i < 10 && std::abs(actor->vx) <= 0.5; ++i) actor->update();
    EXPECT_EQ(actor->rig->currentAnimation(), "running");
    EXPECT_EQ(actor->facing, 1);
    bool walked = false;
    // The limit of 600 keeps an actor that never arrives from hanging the test. Walking is noted
    // along the way because arrival puts the resting animation back.
    for (int i = 0; i < 600 && actor->state == Animationcat::STATE_MOVING; ++i) {
        actor->update();
        if (actor->rig->currentAnimation() == "walking") walked = true;
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(actor->state, Animationcat::STATE_IDLE);
    EXPECT_LT(std::abs(node->x - actor->x), 80);
    EXPECT_EQ(actor->rig->currentAnimation(), "animation");
}

TEST_F(AnimationcatTest, ALeftDrawnActorGetsTheOppositeFacing) {
    auto node = addTarget(200, 300);
    auto actor = addActor(900, -1);
    actor->goToGameObject(node);
    actor->update();
    // The direction of travel, -1, times the drawn direction, -1, gives 1.
    EXPECT_EQ(actor->facing, 1);  // walking left with a left-drawn skeleton
    EXPECT_LT(actor->vx, 0);
}

TEST_F(AnimationcatTest, TheFirstStepTurnsMovesAndTestsArrivalAfterTheMove) {
    struct Case {
        Float targetX;
        Int facingDir;
        Int facing;
        bool arrives;  // within 80 px only after this frame's move
    };
    // A target straight above counts as to the right; one 80.1 px off is
    // reached by the first step's 0.2 px.
    const Case cases[] = {{500, 1, 1, false}, {500, -1, -1, false}, {580.1, 1, 1, true}, {419.9, 1, -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetX);
        // The target at 500 hangs 300 px above the actor, so a horizontal distance of 0 alone must
        // not count as arrival. For 580.1 the distance is 80.1 before the move and 79.9 after it,
        // just inside 80.
        auto node = addTarget(c.targetX, c.targetX == 500 ? 0 : 300);
        auto actor = addActor(500, c.facingDir);
        actor->goToGameObject(node);
        actor->update();
        EXPECT_EQ(actor->facing, c.facing);
        EXPECT_EQ(actor->state, c.arrives ? Animationcat::STATE_IDLE : Animationcat::STATE_MOVING);
        // Slow speed: the animation is left as it was.
        EXPECT_EQ(actor->rig->currentAnimation(), "animation");
        Sprites::clearAll();
        Sprites::start();
    }
}

TEST_F(AnimationcatTest, TheRegistryFindsTheFirstLiveActorByName) {
    auto first = addActor(300, 1, "escape_cat");
    auto second = addActor(400, 1, "escape_cat");
    auto unnamed = addActor(500);
    EXPECT_EQ(Animationcat::animationcats.size(), 3u);
    EXPECT_EQ(Animationcat::getByName("escape_cat"), first);
    Sprites::clear(first->index);
    EXPECT_EQ(Animationcat::getByName("escape_cat"), second);
    EXPECT_EQ(Animationcat::getByName("nobody"), nullptr);
    // A walk to nothing is refused: the actor stays where it stood.
    unnamed->goToGameObject(nullptr);
    EXPECT_EQ(unnamed->state, Animationcat::STATE_IDLE);
    EXPECT_TRUE(traced("goToGameObject"));
    // Clearing the table must empty the actor list too, or names would still be found in the next
    // scene.
    Sprites::clearAll();
    EXPECT_TRUE(Animationcat::animationcats.empty());
}

}  // namespace
