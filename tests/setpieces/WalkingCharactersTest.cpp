#include <gtest/gtest.h>

#include <cmath>

#include "setpieces/Animationcat.h"
#include "setpieces/Questrockrescue.h"
#include "setpieces/Questskeleton.h"
#include "setpieces/Questsmalldino.h"
#include "setpieces/SceneTestSupport.h"
#include "skeletal/runtime/Rig.h"

namespace {

class WalkingCharactersTest : public SceneTest {
protected:
    template <class T>
    std::shared_ptr<T> place(Float x, Float y) {
        auto object = std::make_shared<T>();
        Sprites::add(object, true, false, x, y, 0);
        object->start();
        return object;
    }

    int talks() { return countInTable<NPCTalk>(); }
};

TEST_F(WalkingCharactersTest, TheSkeletonFollowsItsTableByTheQuestStep) {
    struct Case {
        Int step;
        Float heldAt;  // where a player walking into it stops; 0 = not held
        bool talks;
        bool skin;
    };
    const Case cases[] = {
        {0, 840, true, false}, {1, 920, true, false}, {2, 920, false, false},
        {3, 840, true, false}, {4, 0, true, true},    {5, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Sprites::clearAll();
        Sprites::start();
        Conversation::inConversation = false;
        addPlayer(990, 400, 0);
        auto skeleton = place<Questskeleton>(1000, 401);
        Quests::QUEST_PIRATE_SKELETON = c.step;
        skeleton->update();
        EXPECT_DOUBLE_EQ(player->x, c.heldAt ? c.heldAt : 990);
        EXPECT_EQ(talks(), c.talks ? 1 : 0);
        EXPECT_EQ(skeleton->rig->currentAnimation(), c.skin ? "withskin" : "animation");
        // A talk still waiting to begin is not made again.
        player->x = 990;
        skeleton->update();
        EXPECT_EQ(talks(), c.talks ? 1 : 0);
    }
    // Once the talk has begun its conversation, the next push makes another.
    Quests::QUEST_PIRATE_SKELETON = 1;
    auto skeleton = lastInTable<Questskeleton>();
    skeleton->update();
    ASSERT_EQ(talks(), 1);
    skeleton->talk->spoken = true;
    player->x = 990;
    skeleton->update();
    EXPECT_EQ(talks(), 2);
    // Off while its own state is not idle.
    skeleton->state = Sprites::STATE_ON;
    player->x = 990;
    skeleton->update();
    EXPECT_DOUBLE_EQ(player->x, 990);
}

// In the port the skeleton bars the whole street, but his talk is heard only
// along his own row: a player pushed back far above or below it is walked
// over to stand before him, where the talk begins (and at the next step he
// asks for bacon); one pushed back on his row stays where he was pushed. He
// turns to face the player, whichever side he stands.
TEST_F(WalkingCharactersTest, TheSkeletonIsHeardWhereverHeBarsTheWayAndFacesThePlayer) {
    struct InTown {
        InTown() { Map::inTown = 1; }
        ~InTown() { Map::inTown = 0; }
    } inTown;
    struct Case {
        const char* name;
        Float z;       // the player's depth; the skeleton's row is at 480
        bool walked;   // over to the skeleton's row
    };
    const Case cases[] = {
        {"on his row", 480, false},
        {"a little above it", 380, false},
        {"far above it", 80, true},
        {"far below it", 900, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::clearAll();
        Sprites::start();
        Conversation::inConversation = false;
        Quests::QUEST_PIRATE_SKELETON = 0;
        addPlayer(960, 0, c.z);
        player->changeState(Sprites::STATE_IDLE);
        auto skeleton = place<Questskeleton>(1000, 0);
        skeleton->z = 480;
        skeleton->update();
        EXPECT_EQ(skeleton->facing, -1) << "the player is on his left";
        EXPECT_DOUBLE_EQ(player->x, 840);
        ASSERT_EQ(talks(), 1);
        EXPECT_EQ(player->state == Sprites::STATE_PLAYER_TOWN_WALK_TO, c.walked);
        for (int frame = 0; frame < 200 && player->state == Sprites::STATE_PLAYER_TOWN_WALK_TO; ++frame) {
            player->update();
            skeleton->update();
        }
        EXPECT_LT(std::abs(player->z - skeleton->z), 175) << "within earshot";
        EXPECT_NEAR(player->x, 840, 1);
        for (const auto& o : Sprites::sprite)
            if (auto talk = std::dynamic_pointer_cast<NPCTalk>(o)) talk->update();
        EXPECT_TRUE(skeleton->talk->spoken) << "the talk has begun";
    }
    // On his right he turns that way.
    player->x = 1200;
    Conversation::inConversation = false;
    Quests::QUEST_PIRATE_SKELETON = 5;
    auto skeleton = lastInTable<Questskeleton>();
    skeleton->update();
    EXPECT_EQ(skeleton->facing, 1);
}

TEST_F(WalkingCharactersTest, TheSmallDinoMeetsAtItsNodeTalksAndSettlesToWrite) {
    floorAt(6);
    Quests::QUEST_WASTELAND_SMALLDINO = 2;
    auto node = addNode("dinogoto", 1500, 479);
    addNode("dinoendoftalk", 2200, 479);
    addPlayer(1300, 479, 0);
    auto scene = place<Questsmalldino>(800, 480);
    ASSERT_TRUE(scene->dino);
    EXPECT_EQ(Animationcat::getByName("small_dino"), scene->dino);
    // 200 px from the dino's meeting node, far from the dino itself.
    player->x = 1300 - 50;
    scene->update();
    EXPECT_EQ(scene->state, Sprites::STATE_IDLE);
    player->x = 1300;
    scene->update();
    ASSERT_EQ(scene->state, Sprites::STATE_ON);
    EXPECT_EQ(scene->dino->target, node);
    EXPECT_EQ(scriptOf(lastInTable<NPCTalk>()), "ubertown/dinoescape2");
    Conversation::inConversation = true;
    scene->update();
    EXPECT_EQ(scene->state, Sprites::STATE_OFF);
    Conversation::inConversation = false;
    scene->update();
    EXPECT_TRUE(Game::questComplete);
    EXPECT_EQ(scene->state, Sprites::STATE_ANTICIPATION);
    auto dino = scene->dino;
    for (int i = 0; i < 2000 && scene->state == Sprites::STATE_ANTICIPATION; ++i) {
        dino->update();
        scene->update();
        // Not before it has arrived.
        if (scene->state == Sprites::STATE_ANTICIPATION) {
            EXPECT_NE(dino->rig->currentAnimation(), "pullbook");
        }
    }
    EXPECT_EQ(scene->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(dino->rig->currentAnimation(), "pullbook");
    EXPECT_NEAR(dino->x, 2200, 80);
}

TEST_F(WalkingCharactersTest, TheRockDadNeedsThePlayerNearInXAndInSight) {
    Quests::QUEST_PIRATE = 5;
    addNode("rockgoto", 1400, 400);
    addPlayer(500, 400, 0);
    auto scene = place<Questrockrescue>(1000, 401);
    ASSERT_TRUE(scene->paparock);
    EXPECT_EQ(scene->paparock->name, "papa_rock");
    scene->update();
    EXPECT_EQ(scene->animationPosition, 0);  // 500 px away
    player->x = 600;
    setTile(10, 4, 1);  // a wall between them
    scene->update();
    EXPECT_EQ(scene->animationPosition, 0);
    setTile(10, 4, 0);
    // Two players in view in one frame: two talks, two steps, past the
    // banner step.
    addSecondPlayer(700, 400);
    scene->update();
    EXPECT_EQ(scene->animationPosition, 2);
    EXPECT_EQ(talks(), 2);
    EXPECT_EQ(scene->paparock->state, Animationcat::STATE_MOVING);
    EXPECT_FALSE(Game::questComplete);
    scene->update();
    EXPECT_EQ(scene->paparock->facing, 1);  // the player is to his left

    // With another quest value there is no scene.
    Quests::QUEST_PIRATE = 4;
    auto absent = place<Questrockrescue>(1000, 401);
    EXPECT_EQ(absent->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_FALSE(absent->paparock);
}

}  // namespace
