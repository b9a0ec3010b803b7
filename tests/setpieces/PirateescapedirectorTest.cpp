#include <gtest/gtest.h>

#include "effects/ControlInstruction.h"
#include "enemies/PathNode.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/RemoteControlConsole.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Pirateescapedirector.h"
#include "setpieces/SceneTestSupport.h"

namespace {

class PirateescapedirectorTest : public SceneTest {
protected:
    std::shared_ptr<Pirateescapedirector> director;
    std::shared_ptr<RemoteControl> bee;
    std::shared_ptr<Trigger> linked;
    std::shared_ptr<Trigger> operated;

    void SetUp() override {
        SceneTest::SetUp();
        floorAt(10);
        addNode("cat1", 300, 800);
        addNode("paparock", 2000, 800);
        auto escape = addNode("escape", 600, 800);
        // What the player operates there: a console's box, standing on the
        // floor.
        operated = std::make_shared<Trigger>();
        operated->width = 104;
        operated->height = 30;
        operated->alignment = 48;
        Sprites::add(operated, true, true, 600, 785, 0);
        escape->linkages = {operated};
        addNode("beegoto", 1800, 500);
        addNode("rockgoto", 2400, 800);
        addNode("catunlock", 100, 800);
        addNode("finalrockgoto", 3000, 800);
        addNode("finaltalk", 2600, 800);
        addPlayer(200, 799, 0);
        bee = std::make_shared<RemoteControl>();
        Sprites::add(bee, true, true, 900, 500, 0);
        director = std::make_shared<Pirateescapedirector>();
        linked = std::make_shared<Trigger>();
        Sprites::add(linked, true, false, 0, 0, 0);
        Sprites::add(director, true, false, 1000, 800, 0);
        director->linkages = {linked};
        director->start();
    }

    template <class T>
    static int countInTable() {
        int n = 0;
        for (const auto& o : Sprites::sprite) n += std::dynamic_pointer_cast<T>(o) != nullptr;
        return n;
    }

    void moveBeeToFather() {
        bee->x = director->paparock->x - 100;
        bee->y = director->paparock->y;
    }
};

TEST_F(PirateescapedirectorTest, OnePromptShowsNearTheEscapeNodeAndFollowsThePlayer) {
    EXPECT_EQ(director->cat1->name, "escape_cat");
    EXPECT_EQ(director->paparock->name, "papa_rock");
    EXPECT_EQ(Animationcat::getByName("papa_rock"), director->paparock);
    EXPECT_EQ(Quests::QUEST_PIRATE_ESCAPE, 0);

    director->update();
    EXPECT_EQ(director->controlinstruction1, nullptr);  // 400 px away
    player->x = 500;
    director->update();
    EXPECT_EQ(director->controlinstruction1, nullptr) << "near the node, but not yet at what it names";
    player->x = 560;
    director->update();
    ASSERT_TRUE(director->controlinstruction1);
    EXPECT_EQ(director->controlinstruction1->action, "") << "the activate press";
    EXPECT_EQ(countInTable<ControlInstruction>(), 1) << "one prompt, not a pair drawn across each other";
    player->x = 580;
    director->update();  // the prompt is placed before the step runs
    EXPECT_DOUBLE_EQ(director->controlinstruction1->x, 580);
    EXPECT_DOUBLE_EQ(director->controlinstruction1->y, player->y - Pirateescapedirector::PROMPT_RAISE);

    // Operating the escape object hides the prompt; it shrinks away and a new
    // one can appear once it is gone.
    operated->activating = true;
    auto first = director->controlinstruction1;
    director->update();  // the step decides; the prompt closes next frame
    EXPECT_NE(first->state, Sprites::STATE_OFF);
    director->update();
    EXPECT_EQ(first->state, Sprites::STATE_OFF);
    operated->activating = false;
    first->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    director->update();
    ASSERT_TRUE(director->controlinstruction1);
    EXPECT_NE(director->controlinstruction1, first);
}

// The console the cove links to its escape node prompts for itself, at its
// own spot: the director adds none over the player, so the press reads as one
// key, not keys drawn across each other.
TEST_F(PirateescapedirectorTest, AtAConsoleOnlyTheConsolesOwnPromptShows) {
    auto console = std::make_shared<RemoteControlConsole>();
    Sprites::add(console, true, true, 600, 800, 0);
    console->linkages = {bee};
    PathNode::getNodeByName("escape")->linkages = {console};
    player->x = 600;
    for (int frame = 0; frame < 5; ++frame) {
        console->update();
        director->update();
    }
    ASSERT_TRUE(console->controlinstruction) << "the player stands at the console";
    EXPECT_EQ(director->controlinstruction1, nullptr);
    EXPECT_EQ(countInTable<ControlInstruction>(), 1);
}

// The prompt shows only while the player can act at the escape node: not
// while what it names is in use (a console in use keeps the player beside
// it, flying the bee), nor during a talk, and never again once the bee has
// reached the father and the scene has begun.
TEST_F(PirateescapedirectorTest, ThePromptPairWaitsUntilThePlayerCanActAndGoesWhenTheSceneBegins) {
    const struct {
        const char* what;
        Int operatedState;
        bool talking;
        bool shown;
    } cases[] = {
        {"free, at the node", Sprites::STATE_IDLE, false, true},
        {"the console in use", Sprites::STATE_ACTIVATE_SWITCH, false, false},
        {"a talk running", Sprites::STATE_IDLE, true, false},
    };
    player->x = 560;
    for (const auto& c : cases) {
        operated->state = c.operatedState;
        Conversation::inConversation = c.talking;
        director->update();
        director->update();  // a prompt that is not wanted closes the frame after
        const bool up = director->controlinstruction1 &&
                        director->controlinstruction1->state != Sprites::STATE_OFF &&
                        director->controlinstruction1->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
        EXPECT_EQ(up, c.shown) << c.what;
        // Let a closing prompt go, so the next case starts without one.
        if (director->controlinstruction1 && !up) {
            director->controlinstruction1->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            director->update();
        }
    }
    operated->state = Sprites::STATE_IDLE;
    Conversation::inConversation = false;
    director->update();
    ASSERT_TRUE(director->controlinstruction1) << "free again: the prompt is back";

    moveBeeToFather();
    director->update();
    ASSERT_EQ(director->animationPosition, 1);
    director->update();
    EXPECT_EQ(director->controlinstruction1->state, Sprites::STATE_OFF) << "the scene has begun";
    director->controlinstruction1->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    // Through the talks and the father's walk, with the player still at the
    // node, no prompt comes back.
    for (int frame = 0; frame < 10; ++frame) {
        Conversation::inConversation = frame < 5;
        director->update();
        EXPECT_FALSE(director->controlinstruction1) << "frame " << frame;
    }
}

TEST_F(PirateescapedirectorTest, TheStepsRunFromTheBeeAtTheFatherToTheExit) {
    player->changeState(Sprites::STATE_ENTER_LEVEL);
    director->update();
    EXPECT_EQ(player->state, Sprites::STATE_RECOVER);
    EXPECT_EQ(director->animationPosition, 0);
    // The father turns to the bee; the player's nearness does not count.
    EXPECT_EQ(director->paparock->facing, 1);
    moveBeeToFather();
    director->update();
    ASSERT_EQ(director->animationPosition, 1);
    EXPECT_EQ(scriptOf(lastInTable<NPCTalk>()), "port/rock_escape");

    // Step 1: the bee eases to "beegoto" while the talk runs.
    Conversation::inConversation = true;
    const Float beeX = bee->x;
    director->update();
    EXPECT_DOUBLE_EQ(bee->x, beeX + (1800 - beeX) * 0.125);
    Conversation::inConversation = false;
    director->update();
    ASSERT_EQ(director->animationPosition, 2);
    EXPECT_EQ(director->paparock->state, Animationcat::STATE_MOVING);
    EXPECT_EQ(linked->triggered, 1);
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    EXPECT_EQ(Map::cameraTargets[0], director->paparock);

    // Step 2 holds everyone still while the father walks.
    director->update();
    EXPECT_TRUE(Conversation::inConversation);
    director->paparock->changeState(Animationcat::STATE_IDLE);
    director->update();
    ASSERT_EQ(director->animationPosition, 3);
    EXPECT_EQ(scriptOf(lastInTable<NPCTalk>()), "port/rock_escape2");

    // Step 3 waits for a console before it can hand control over.
    Conversation::inConversation = false;
    director->update();
    EXPECT_EQ(director->animationPosition, 3);
    auto console = std::make_shared<RemoteControlConsole>();
    Sprites::add(console, true, true, 100, 800, 0);
    director->update();
    ASSERT_EQ(director->animationPosition, 4);
    auto last = lastInTable<NPCTalk>();
    EXPECT_EQ(scriptOf(last), "port/rock_escape4");
    EXPECT_NEAR(last->x, 2600, 1);

    // Step 4 waits for the value exactly 1 and an idle exit countdown.
    Quests::QUEST_PIRATE_ESCAPE = 2;
    director->update();
    EXPECT_EQ(Game::exitTimer, 0);
    Quests::QUEST_PIRATE_ESCAPE = 1;
    Game::exitTimer = 5;
    director->update();
    EXPECT_EQ(Game::exitTimer, 5);
    Game::exitTimer = 0;
    director->update();
    EXPECT_EQ(Game::currentLevel, 907);
    EXPECT_EQ(Game::exitTimer, 60);
}

}  // namespace
