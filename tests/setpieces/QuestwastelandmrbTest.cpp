/*
 * Checks how a villain follows the player from path node to path node through a portal. When the
 * node nearest the player is a new one and has a clear view of them, he goes from STATE_IDLE to
 * STATE_OFF, reappears at that node in STATE_ON and then returns to STATE_IDLE. The tests call
 * update() directly and count the frames of each stage.
 */
#include <gtest/gtest.h>

#include "setpieces/Questwastelandmrb.h"
#include "setpieces/SceneTestSupport.h"
#include "skeletal/runtime/Rig.h"

namespace {

class QuestwastelandmrbTest : public SceneTest {
protected:
    // Set the quest value and add any "mrbstart" node before calling this, as start() depends on
    // both. The 300 here is only a first position: start() moves him to "mrbstart" when there is
    // one.
    std::shared_ptr<Questwastelandmrb> placeVillain() {
        auto villain = std::make_shared<Questwastelandmrb>();
        Sprites::add(villain, true, false, 300, 400, 0);
        villain->start();
        return villain;
    }
};

TEST_F(QuestwastelandmrbTest, TheNearestNodeIsStrictlyNearerAndMustSeeThePlayer) {
    auto a = addNode("a", 600, 400);
    auto b = addNode("b", 1000, 400);  // as near as "a" to a player at 800
    auto far = addNode("far", 5000, 400);
    // Both nodes are 200 away, and a later one must be strictly nearer to replace the first, so
    // "a" stays.
    EXPECT_EQ(Questwastelandmrb::nearestNode(800, 400), a);
    EXPECT_EQ(Questwastelandmrb::nearestNode(950, 400), b);
    EXPECT_EQ(Questwastelandmrb::nearestNode(200000, 400), nullptr);  // beyond 99999
    (void)far;

    Quests::QUEST_WASTELAND_MRB = 1;
    addPlayer(1000, 400, 0);
    auto villain = placeVillain();
    EXPECT_FALSE(villain->visible);  // no "mrbstart"
    EXPECT_EQ(Questwastelandmrb::getInstance(), villain);
    // A wall between the node's eye and the player keeps him where he is.
    setTile(12, 3, 1);
    setTile(12, 4, 1);
    player->x = 1100;
    // Now 200 from the player against 500 for "a", so "b" is the nearest node and only the wall
    // holds him back.
    b->x = 900;
    villain->update();
    EXPECT_EQ(villain->state, Sprites::STATE_IDLE);
    setTile(12, 3, 0);
    setTile(12, 4, 0);
    villain->update();
    EXPECT_EQ(villain->state, Sprites::STATE_OFF);
    EXPECT_EQ(villain->node, b);
    EXPECT_EQ(villain->rig->currentAnimation(), "portalin");
}

TEST_F(QuestwastelandmrbTest, PortalTimingsOnAndOffScreen) {
    Quests::QUEST_WASTELAND_MRB = 2;
    auto start = addNode("mrbstart", 700, 400);
    auto target = addNode("target", 1200, 400);
    addPlayer(700, 400, 0);
    auto villain = placeVillain();
    EXPECT_TRUE(villain->visible);
    EXPECT_DOUBLE_EQ(villain->x, 700);
    EXPECT_EQ(villain->node, start);
    EXPECT_EQ(villain->frameWidth, 160);
    EXPECT_EQ(villain->frameHeight, 240);

    struct Case {
        Float cameraLeft;
        int framesIn;  // updates in STATE_OFF, the leaving one included
    };
    // Seen, he leaves on the update whose timer was above 169 before it.
    for (const Case c : {Case{0, 171}, Case{5000, 1}}) {
        SCOPED_TRACE(c.framesIn);
        Map::cameraLeft = c.cameraLeft;
        villain->changeState(Sprites::STATE_IDLE);
        // Makes "target" a new node again for the second case, which would otherwise begin with
        // him already there.
        villain->node = start;
        player->x = 1200;
        villain->update();
        ASSERT_EQ(villain->state, Sprites::STATE_OFF);
        int framesIn = 0;
        // The limit of 500 ends the loop if he never leaves the state, so the count fails instead
        // of the test hanging.
        while (villain->state == Sprites::STATE_OFF && framesIn < 500) {
            villain->update();
            ++framesIn;
        }
        EXPECT_EQ(framesIn, c.framesIn);
        ASSERT_EQ(villain->state, Sprites::STATE_ON);
        EXPECT_DOUBLE_EQ(villain->x, target->x);
        int framesOut = 0;
        while (villain->state == Sprites::STATE_ON && framesOut < 500) {
            villain->update();
            ++framesOut;
        }
        // Coming out takes the same 46 updates whether or not he is on screen.
        EXPECT_EQ(framesOut, 46);
        EXPECT_EQ(villain->state, Sprites::STATE_IDLE);
    }
    // Without a quest value of 1 or 2 he is gone before his first update.
    Quests::QUEST_WASTELAND_MRB = 3;
    EXPECT_EQ(placeVillain()->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

}  // namespace
