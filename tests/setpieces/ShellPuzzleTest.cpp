/*
 * Checks the shell quest's controller by setting its quest value, starting it and stepping updates
 * by hand, while a linked trigger counts what it fires. The value found at start decides whether
 * three shells appear, the trigger fires or the controller ends. While it stays, a conversation
 * holds back its reaction to a new value, and with 3 it then throws asteroids on a schedule kept
 * in animTick. The shells run on their own updates: a pick-up by a grounded player leads, after
 * the carry, to a talk whose script depends on the shell.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/ControlInstruction.h"
#include "setpieces/Asteroid.h"
#include "setpieces/Quest_shells.h"
#include "setpieces/Quests_shell.h"
#include "setpieces/SceneTestSupport.h"
#include "world/Explosion.h"

namespace {

class ShellPuzzleTest : public SceneTest {
protected:
    std::shared_ptr<Trigger> linked;

    // The value and the linkage are both set before start runs, because start acts on them at
    // once: with 2, 3 or 0 it has already fired the trigger when this returns, so a test that
    // counts later firings has to add that one. The controller is added with false and started by
    // hand to leave room for setting linkages in between.
    std::shared_ptr<Quest_shells> placeController(Int value) {
        Quests::QUEST_CRABLANTIS_SHELLS = value;
        linked = std::make_shared<Trigger>();
        Sprites::add(linked, true, false, 0, 0, 0);
        auto controller = std::make_shared<Quest_shells>();
        Sprites::add(controller, true, false, 1000, 400, 0);
        controller->linkages = {linked};
        controller->start();
        return controller;
    }

    // Keeps the order of the sprite table, which the shower test relies on when it takes list[1]
    // as the asteroid thrown second. Asteroids that have exploded but are still in the table are
    // counted too.
    std::vector<std::shared_ptr<Asteroid>> asteroids() {
        std::vector<std::shared_ptr<Asteroid>> list;
        for (const auto& o : Sprites::sprite) {
            if (auto a = std::dynamic_pointer_cast<Asteroid>(o)) list.push_back(a);
        }
        return list;
    }
};

TEST_F(ShellPuzzleTest, TheControllerReactsToTheValueOncePerVisit) {
    struct Case {
        Int value;
        int shells;
        int triggersAtStart;
        bool stays;
    };
    for (const Case c : {Case{1, 3, 0, true}, Case{2, 0, 1, false}, Case{3, 0, 1, true}, Case{0, 0, 1, false}}) {
        SCOPED_TRACE(c.value);
        Sprites::clearAll();
        Sprites::start();
        auto controller = placeController(c.value);
        EXPECT_EQ(countInTable<Quests_shell>(), c.shells);
        EXPECT_EQ(linked->triggered, c.triggersAtStart);
        EXPECT_EQ(controller->state != Sprites::STATE_ABOUT_TO_BE_CLEARED, c.stays);
        // Holds for controllers on their way out as well: 2 and 0 mark theirs for clearing, yet it
        // is still the instance.
        EXPECT_EQ(Quest_shells::getInstance(), controller);
    }
    // Reached during the level: 2 shows the banner and fires once.
    Sprites::clearAll();
    Sprites::start();
    auto controller = placeController(1);
    Quests::QUEST_CRABLANTIS_SHELLS = 2;
    Conversation::inConversation = true;
    controller->update();
    EXPECT_EQ(linked->triggered, 0);  // not while the conversation runs
    Conversation::inConversation = false;
    controller->update();
    // A repeated update with the value still at 2 must not fire the linkage again.
    controller->update();
    EXPECT_EQ(linked->triggered, 1);
    EXPECT_TRUE(Game::questComplete);
    EXPECT_FALSE(controller->shake);
}

TEST_F(ShellPuzzleTest, TheShowerAimsOnScheduleAndStopsNearTheExit) {
    addPlayer(600, 400, 0);
    auto exitNode = addNode("nexttoexit", 3000, 400);
    auto controller = placeController(3);
    Conversation::inConversation = true;
    controller->update();
    EXPECT_FALSE(controller->shake);  // starts once the conversation is over
    Conversation::inConversation = false;
    controller->update();
    ASSERT_TRUE(controller->shake);
    EXPECT_EQ(linked->triggered, 2);  // at start and on reacting
    Conversation::inConversation = true;  // the shower runs on regardless
    while (controller->animTick < 44) controller->update();
    EXPECT_TRUE(asteroids().empty());
    controller->update();  // frame 45: a random point of the screen
    ASSERT_EQ(asteroids().size(), 1u);
    while (controller->animTick < 90) controller->update();
    auto list = asteroids();
    ASSERT_EQ(list.size(), 2u);
    auto aimed = list[1];
    // Added 1800 px up and right of the player's centre, it explodes there
    // on its 120th frame.
    const Float centreY = player->y - std::floor(player->height / 2.0);
    EXPECT_DOUBLE_EQ(aimed->x, player->x + 1800);
    EXPECT_DOUBLE_EQ(aimed->y, centreY - 1 - 1800);
    // The asteroid covers 1800 px on each axis in 120 updates, on average 15 px an update, so
    // after 119 it has not yet finished its way and nothing has exploded.
    for (int i = 0; i < 119; ++i) aimed->update();
    EXPECT_EQ(countInTable<Explosion>(), 0);
    aimed->update();
    EXPECT_EQ(aimed->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    auto blast = lastInTable<Explosion>();
    ASSERT_TRUE(blast);
    EXPECT_DOUBLE_EQ(blast->x, player->x);
    EXPECT_DOUBLE_EQ(aimed->y, centreY - 1);  // where it was aimed (start lifts by 1)
    EXPECT_EQ(blast->team, Sprites::TEAM_KILL_ALL);
    EXPECT_GT(Game::screenShake, 0);

    // Within 240 px of "nexttoexit" the shower stops with the banner.
    Game::questComplete = nullptr;
    player->x = exitNode->x - 230;
    controller->update();
    EXPECT_FALSE(controller->shake);
    EXPECT_TRUE(Game::questComplete);

    // Without the node, or the player, it runs on and aims at nothing.
    controller->shake = true;
    Sprites::clear(exitNode->index);
    Sprites::player = nullptr;
    const auto before = asteroids().size();
    // Long enough for two throws at the spacing of 45 seen above. The count is compared with the
    // one taken before, as earlier asteroids still stand in the table.
    for (int i = 0; i < 90; ++i) controller->update();
    EXPECT_TRUE(controller->shake);
    EXPECT_EQ(asteroids().size(), before);
}

TEST_F(ShellPuzzleTest, APickedShellStartsTheConversationOfItsChoice) {
    addPlayer(1000, 400, 0);
    placeController(1);
    std::vector<std::shared_ptr<Quests_shell>> shells;
    for (const auto& o : Sprites::sprite) {
        if (auto s = std::dynamic_pointer_cast<Quests_shell>(o)) shells.push_back(s);
    }
    ASSERT_EQ(shells.size(), 3u);
    for (const auto& shell : shells) {
        SCOPED_TRACE(shell->name);
        // Puts back what a previous pick-up may have changed, so that each shell is tried from the
        // same start.
        Quests::QUEST_CRABLANTIS_SHELLS = 1;
        player->changeState(Sprites::STATE_IDLE);
        player->x = shell->x;
        player->y = shell->y + 60;
        player->canBeHit = true;
        // In the air: no prompt and no pick-up.
        player->grounded = 0;
        player->activating = true;
        shell->update();
        EXPECT_FALSE(shell->controlinstruction);
        EXPECT_EQ(shell->state, Sprites::STATE_IDLE);
        player->grounded = 5;
        player->activating = false;
        shell->update();
        EXPECT_TRUE(shell->controlinstruction);
        player->activating = true;
        shell->update();
        ASSERT_EQ(shell->state, Sprites::STATE_ACTIVE);
        EXPECT_EQ(player->state, Sprites::STATE_ITEM_GET);
        player->activating = false;
        // The carry lasts CARRY_FRAMES updates, counted from the one after the pick-up; the last
        // of them clears the shell, and the talk is there by then.
        for (int i = 0; i < Quests_shell::CARRY_FRAMES - 1; ++i) shell->update();
        EXPECT_EQ(shell->state, Sprites::STATE_ACTIVE);
        shell->update();
        EXPECT_EQ(shell->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
        auto talk = lastInTable<NPCTalk>();
        const std::string expected =
            shell->name == "shell0" ? "crablantis/choose_shell_correct" : "crablantis/choose_shell_wrong";
        EXPECT_EQ(scriptOf(talk), expected);
        // The second start loaded the chosen script, which then plays.
        EXPECT_EQ(talk->_xmlfile, expected);
        ASSERT_TRUE(talk->XMLData);
        Conversation::inConversation = false;
        talk->update();
        EXPECT_TRUE(talk->spoken);
        // Removes this talk so that lastInTable finds the next shell's own.
        Sprites::clear(talk->index);
    }
}

}  // namespace
