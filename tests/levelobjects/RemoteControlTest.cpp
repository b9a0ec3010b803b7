#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Controller.h"
#include "levelobjects/Door.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/RemoteControlConsole.h"
#include "levelobjects/RemoteControlSwitch.h"
#include "levelobjects/Saw.h"
#include "levelobjects/TraversalTestSupport.h"
#include "quests/Conversation.h"

namespace {

// A console at column 3 with its bee hovering at column 15, row 4, and a
// player standing at the console.
class RemoteControlTest : public TraversalTest {
protected:
    std::shared_ptr<RemoteControlConsole> console;
    std::shared_ptr<RemoteControl> bee;
    std::shared_ptr<Player> p;

    void SetUp() override {
        TraversalTest::SetUp();
        Conversation::inConversation = false;
        Map::cameraLimitY = 2000;  // the lowest edge the bee may reach
        console = place<RemoteControlConsole>(3, 8, {}, 1);
        bee = place<RemoteControl>(15, 4);
        console->linkages = {bee};
        p = addPlayer(console->x + 10);
        if (p->rock) {
            p->rock->x = p->x;
            p->rock->y = p->y - 40;
        }
    }
    void TearDown() override {
        Conversation::inConversation = false;
        TraversalTest::TearDown();
    }
    void handOver() {
        console->update();  // finds its bee
        p->activating = true;
        console->update();
        p->activating = false;
    }
    // A face button pressed fresh.
    void pressJump() {
        p->jumpReleased = true;
        p->controller->A_DOWN = true;
    }
};

TEST_F(RemoteControlTest, TheHandoverSendsTheRockAndTheCameraToTheBee) {
    auto fallen = addTarget(100, 100);
    Map::cameraTargets = {p, fallen};
    console->update();
    EXPECT_EQ(console->remoteControl, bee);
    EXPECT_EQ(console->facing, 1);
    EXPECT_EQ(console->y, 9 * 80.0 - 1 - 15);
    handOver();
    EXPECT_EQ(p->state, Sprites::STATE_REMOTE_CONTROL);
    EXPECT_FALSE(p->canBeHit);
    EXPECT_EQ(p->targetX, console->x - 55);
    EXPECT_EQ(p->target, bee);
    EXPECT_EQ(console->state, Sprites::STATE_ACTIVATE_SWITCH);
    EXPECT_EQ(bee->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(bee->player, p);
    ASSERT_TRUE(p->rock);
    EXPECT_EQ(p->rock->state, Sprites::STATE_REMOTE_CONTROL);
    EXPECT_EQ(bee->timer, p->rock->timer);
    EXPECT_GT(bee->timer, 0);
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    EXPECT_EQ(Map::cameraTargets[0], p->rock);

    // The bee takes over when the rock arrives.
    for (Int i = bee->timer; i > 0; --i) bee->update();
    EXPECT_EQ(bee->state, Sprites::STATE_ACTIVE);
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    EXPECT_EQ(Map::cameraTargets[0], bee);

    // A quit press counts only after 60 frames of control outside talks.
    pressJump();
    for (int i = 0; i < 30; ++i) console->update();
    Conversation::inConversation = true;
    for (int i = 0; i < 40; ++i) console->update();
    Conversation::inConversation = false;
    for (int i = 0; i < 30; ++i) console->update();
    EXPECT_EQ(console->state, Sprites::STATE_ACTIVATE_SWITCH);
    fallen->state = -2;  // died while the bee flew
    console->update();
    EXPECT_EQ(console->state, Sprites::STATE_IDLE);
    EXPECT_EQ(console->frame, 0);  // usable again
    EXPECT_FALSE(p->jumpReleased);
    EXPECT_EQ(p->state, Sprites::STATE_AWAIT_CAMERA);
    EXPECT_EQ(bee->state, Sprites::STATE_OFF);
    EXPECT_FALSE(bee->player);
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    EXPECT_EQ(Map::cameraTargets[0], p);
    EXPECT_EQ(p->rock->target, p);
    EXPECT_EQ(p->rock->state, Sprites::STATE_REMOTE_CONTROL);
}

TEST_F(RemoteControlTest, ATriggerEndsControl29UpdatesLaterAndFinishesTheConsole) {
    console->update();
    console->linkageTrigger(nullptr);  // nobody uses it yet: it waits
    EXPECT_EQ(console->endWait, 30);
    for (int i = 0; i < 10; ++i) console->update();
    EXPECT_EQ(console->endWait, 30);
    handOver();
    for (int i = 0; i < 28; ++i) console->update();
    EXPECT_EQ(console->state, Sprites::STATE_ACTIVATE_SWITCH);
    console->update();
    EXPECT_EQ(console->state, Sprites::STATE_IDLE);
    EXPECT_EQ(console->frame, 1);
    EXPECT_EQ(p->state, Sprites::STATE_AWAIT_CAMERA);
    // Finished for good: it ignores triggers and players.
    console->linkageTrigger(nullptr);
    EXPECT_EQ(console->endWait, 1);
    p->changeState(Sprites::STATE_IDLE);
    p->grounded = 1;
    p->activating = true;
    console->update();
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
}

TEST_F(RemoteControlTest, TheBeeBouncesOffCreaturesAndIsDestroyedBySawsAndWater) {
    auto bumper = place<RemoteControlSwitch>(20, 2);
    bumper->frame = 1;
    bee->linkages = {bumper};
    bee->activate(p, 0);
    bee->update();
    ASSERT_EQ(bee->state, Sprites::STATE_ACTIVE);

    // Two creatures at once: both bump it, the second decides.
    auto left = addTarget(bee->x - 20, bee->y + 20, Sprites::TEAM_ENEMIES, 10, 30, 30);
    auto right = addTarget(bee->x + 20, bee->y + 20, Sprites::TEAM_ENEMIES, 10, 30, 30);
    left->canPanic = true;
    bee->update();
    EXPECT_LT(bee->vx, 0);  // away from the one on the right
    EXPECT_EQ(left->state, Sprites::STATE_PANIC);
    EXPECT_EQ(left->facing, -1);
    left->x = right->x = -1000;

    // A saw touched within the 29 frames after a bump does not destroy it;
    // in the 30th it does.
    auto saw = place<Saw>(15, 4);
    saw->x = bee->x;
    saw->y = bee->y;
    bee->vx = bee->vy = 0;
    for (int i = 0; i < 29; ++i) {
        saw->x = bee->x;
        saw->y = bee->y;
        bee->update();
    }
    EXPECT_EQ(bee->state, Sprites::STATE_ACTIVE);
    saw->x = bee->x;
    saw->y = bee->y;
    bee->update();
    EXPECT_EQ(bee->state, Sprites::STATE_DAZED);
    EXPECT_EQ(bumper->frame, 0);  // the bumpers it lit go dark
    EXPECT_EQ(bumper->xScale, 1.1);
    saw->x = -1000;

    // Thirty frames later it is back at its start, still steered, and the
    // camera goes with it.
    Map::cameraTargets.clear();
    for (int i = 0; i < 30; ++i) bee->update();
    EXPECT_EQ(bee->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(bee->x, bee->initPosition.x);
    EXPECT_EQ(Map::cameraTargets.size(), 1u);

    // Water destroys it too.
    setTile(Map::xToColumn(bee->x), Map::yToRow(bee->y), Map::TILE_WATER);
    for (int i = 0; i < 3 && bee->state == Sprites::STATE_ACTIVE; ++i) bee->update();
    EXPECT_EQ(bee->state, Sprites::STATE_DAZED);
}

TEST_F(RemoteControlTest, AnIdleBeeDestroyedComesBackIdleAndLeavesTheCameraAlone) {
    Map::cameraTargets = {p};
    bee->x += 100;
    bee->changeState(Sprites::STATE_DAZED);
    for (int i = 0; i < 30; ++i) bee->update();
    EXPECT_EQ(bee->state, Sprites::STATE_OFF);
    EXPECT_EQ(bee->x, bee->initPosition.x);
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    EXPECT_EQ(Map::cameraTargets[0], p);
    // Idle, it only bobs: no input moves it.
    p->controller->D_RIGHT = true;
    const Float x0 = bee->x;
    for (int i = 0; i < 20; ++i) bee->update();
    EXPECT_NEAR(bee->x, x0, 0.001);
}

TEST_F(RemoteControlTest, TheScreenEdgesHoldTheBeeOnlyOnceItHasBeenShown) {
    bee->activate(p, 0);
    bee->update();
    Map::cameraLeft = 3000;  // the bee is off screen
    bee->vx = -5;
    bee->update();
    EXPECT_FALSE(bee->hasBeenShown);
    EXPECT_LT(bee->x, 3000);
    Map::cameraLeft = 0;
    bee->update();
    EXPECT_TRUE(bee->hasBeenShown);
    bee->x = 5;
    bee->vx = -3;
    bee->update();
    EXPECT_GE(bee->x, 15);  // put back on the edge, then moved by its rebound
    EXPECT_GT(bee->vx, 0);
}

class BumperTest : public RemoteControlTest {};

TEST_F(BumperTest, ABodyFiresItOnceUntilItHasBeenAwayThirtyFrames) {
    setTile(10, 5, Map::TILE_WATER);
    auto bumper = place<RemoteControlSwitch>(10, 5, {{"visible[b]", "false"}});
    auto door = place<Door>(20);
    bumper->linkages = {door};
    EXPECT_EQ(tile(10, 5), Map::TILE_INVISIBLE_IN_WATER);  // blocks even while hidden
    auto body = addTarget(bumper->x - 60, bumper->y + 20, 3, 10, 40, 40);
    bumper->update();
    EXPECT_EQ(bumper->frame, 1);
    EXPECT_TRUE(bumper->activating);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    EXPECT_EQ(bumper->target, body);
    // The same frame's trigger is ignored (the latch).
    bumper->linkageTrigger(nullptr);
    EXPECT_EQ(bumper->frame, 1);  // a hidden bumper's trigger only brings it in
    EXPECT_TRUE(bumper->visible);
    for (int i = 0; i < 10; ++i) bumper->update();
    EXPECT_EQ(door->state, Sprites::STATE_OFF);  // resting against it fires once

    body->x = -1000;
    bumper->update();
    body->x = bumper->x - 60;
    for (int i = 0; i < 29; ++i) bumper->update();
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    bumper->update();  // the 30th frame after it left
    EXPECT_EQ(door->state, Sprites::STATE_ANTICIPATION);  // fired again
    Sprites::clear(bumper->index);
    EXPECT_EQ(tile(10, 5), Map::TILE_WATER);
}

TEST_F(BumperTest, TriggersToggleItWithoutFiringOncePerFrame) {
    auto bumper = place<RemoteControlSwitch>(10, 5);
    auto door = place<Door>(20);
    bumper->linkages = {door};
    bumper->update();
    bumper->linkageTrigger(nullptr);
    EXPECT_EQ(bumper->frame, 1);
    EXPECT_TRUE(bumper->activating);
    bumper->linkageTrigger(nullptr);
    EXPECT_EQ(bumper->frame, 1);
    bumper->update();
    bumper->linkageTrigger(nullptr);
    EXPECT_EQ(bumper->frame, 0);
    EXPECT_EQ(door->state, Sprites::STATE_ON);
    // A body's firing in this frame latches out a later trigger.
    auto body = addTarget(bumper->x - 60, bumper->y + 20, 3, 10, 40, 40);
    bumper->update();
    EXPECT_EQ(bumper->frame, 1);
    bumper->linkageTrigger(nullptr);
    EXPECT_EQ(bumper->frame, 1);
    EXPECT_EQ(body->hp, 10);
}

TEST_F(BumperTest, ABeeFiresItOnlyWhileItsPlayerSteers) {
    auto bumper = place<RemoteControlSwitch>(16, 4);
    auto door = place<Door>(20);
    bumper->linkages = {door};
    bee->activate(p, 0);
    bee->update();
    bee->x = bumper->x - 55;
    bee->y = bumper->y;
    bee->vx = bee->vy = 0;
    bumper->update();
    EXPECT_EQ(bumper->frame, 0);  // drifting in without input
    p->controller->LEFT_ANALOG.y = 0.5;
    bumper->update();
    EXPECT_EQ(bumper->frame, 1);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    EXPECT_EQ(bumper->target, bee);
}

}  // namespace
