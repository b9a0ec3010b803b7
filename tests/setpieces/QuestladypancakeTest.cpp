/*
 * Steps one quest character's scene by hand, without a game loop. Her first update brings in the
 * king; once the player is near and in sight she sets him moving and a talk appears. The tests
 * then drive the rest themselves: end() picks an ending from the quest value, and the rig
 * animation "fly" leads into a timed flight off the screen.
 */
#include <gtest/gtest.h>

#include "effects/Anim.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Questladypancake.h"
#include "setpieces/SceneTestSupport.h"
#include "skeletal/runtime/Rig.h"

namespace {

class QuestladypancakeTest : public SceneTest {
protected:
    std::shared_ptr<Questladypancake> lady;

    // The quest value must be set before start(), which marks her for clearing at a value such as
    // 2. The player begins 500 px away, too far to start the scene.
    void SetUp() override {
        SceneTest::SetUp();
        Quests::QUEST_WASTELAND_PANCAKE = 1;
        addNode("dinospawn", 2000, 400);
        addNode("dinogoto", 1300, 400);
        addNode("dinoend", 3000, 400);
        addPlayer(500, 400, 0);
        lady = std::make_shared<Questladypancake>();
        Sprites::add(lady, true, false, 1000, 401, 0);
        lady->start();
    }
};

TEST_F(QuestladypancakeTest, TheKingSpawnsAndTheSceneStartsWithThePlayerNearAndInSight) {
    EXPECT_EQ(Questladypancake::getInstance(), lady);
    EXPECT_EQ(lady->facing, -1);
    lady->update();
    ASSERT_TRUE(lady->dino);
    EXPECT_EQ(lady->dino->name, "kingdino");
    EXPECT_EQ(lady->dino->conversationY, 80);
    EXPECT_EQ(lady->dino->frameWidth, 480);
    EXPECT_DOUBLE_EQ(lady->dino->x, 2000);
    EXPECT_EQ(lady->state, Sprites::STATE_IDLE);  // 500 px away
    player->x = 700;
    setTile(10, 4, 1);  // a wall between them
    setTile(10, 5, 1);
    lady->update();
    EXPECT_EQ(lady->state, Sprites::STATE_IDLE);
    setTile(10, 4, 0);
    setTile(10, 5, 0);
    // Kept to show that later updates reuse the king made by the first one.
    auto king = lady->dino;
    lady->update();
    EXPECT_EQ(lady->state, Sprites::STATE_ON);
    EXPECT_EQ(lady->dino, king);  // spawned once
    EXPECT_EQ(king->state, Animationcat::STATE_MOVING);
    auto talk = lastInTable<NPCTalk>();
    EXPECT_EQ(scriptOf(talk), "ubertown/rescueladypancake");
    EXPECT_NEAR(talk->x, player->x, 1);

    // With another quest value she is not in the level, though the dialogue
    // still finds the object started last.
    Quests::QUEST_WASTELAND_PANCAKE = 2;
    auto gone = std::make_shared<Questladypancake>();
    Sprites::add(gone, true, false, 1000, 401, 0);
    gone->start();
    EXPECT_EQ(gone->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(Questladypancake::getInstance(), gone);
}

TEST_F(QuestladypancakeTest, TheEndingFollowsTheChoiceAndShowsTheBannerEveryTime) {
    struct Case {
        Int value;
        std::string animation;
        std::string trace;
    };
    const Case cases[] = {{4, "notpicked", "CHOSE DINOSAURS!"}, {3, "breakfree", "CHOSE PANCAKES!"}, {7, "animation", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The first pass needs this update to create the king, whom the check on lady->dino below
        // relies on.
        lady->update();
        // Emptied in each pass, so a banner left by the case before cannot satisfy the check.
        Game::questComplete = nullptr;
        Quests::QUEST_WASTELAND_PANCAKE = c.value;
        lady->end();
        EXPECT_TRUE(Game::questComplete);
        EXPECT_EQ(lady->rig->currentAnimation(), c.animation);
        if (!c.trace.empty()) {
            EXPECT_TRUE(traced(c.trace));
        }
        EXPECT_EQ(lady->dino->state, Animationcat::STATE_MOVING);  // off to "dinoend"
        // Put back so the next case cannot pass on this one's animation; value 7 expects
        // "animation" still to be playing after end().
        lady->rig->anim("animation", true);
    }
}

TEST_F(QuestladypancakeTest, TheFlightStartsOnThe31stFrameOfFlyAndEndsOffScreen) {
    lady->update();
    player->x = 900;
    lady->update();
    ASSERT_EQ(lady->state, Sprites::STATE_ON);
    for (int i = 0; i < 5; ++i) lady->update();
    EXPECT_EQ(lady->flyTimer, 0);  // nothing counts before "fly"
    lady->rig->anim("fly", true);
    // Thirty updates leave her in STATE_ON; the next one begins the flight.
    for (int i = 0; i < 30; ++i) lady->update();
    EXPECT_EQ(lady->state, Sprites::STATE_ON);
    lady->update();
    EXPECT_EQ(lady->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(lady->layer, 5);
    EXPECT_EQ(lady->facing, 1);
    const Float startX = lady->x, startY = lady->y;
    int frames = 0;
    while (lady->state == Sprites::STATE_ACTIVE && frames < 1000) {
        lady->update();
        ++frames;
    }
    EXPECT_EQ(lady->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // Each flight frame moves her 5 left and 10 up, the one that ends the flight included.
    EXPECT_DOUBLE_EQ(lady->x, startX - 5 * frames);
    EXPECT_DOUBLE_EQ(lady->y, startY - 10 * frames);
    EXPECT_GT(frames, 30);
    // Whole division drops an unfinished group of five: 43 frames would give 8 hearts.
    EXPECT_EQ(countInTable<Anim>(), frames / 5);  // a heart every 5th frame
}

}  // namespace
