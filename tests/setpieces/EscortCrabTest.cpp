#include <gtest/gtest.h>

#include "bosses/BossHUD.h"
#include "levelobjects/Door.h"
#include "setpieces/Quest_bank.h"
#include "setpieces/Quest_escort_crab.h"
#include "setpieces/SceneTestSupport.h"

namespace {

class EscortCrabTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Quests::QUEST_CRABLANTIS_ESCORT = 1;
        Game::bossHUD = nullptr;
    }

    std::shared_ptr<Quest_escort_crab> placeCrab(Float x, Float y) {
        auto crab = std::make_shared<Quest_escort_crab>();
        Sprites::add(crab, true, false, x, y, 0);
        crab->start();
        return crab;
    }

    // Updates until the crab leaves the state or the frames run out; the
    // number of updates made.
    static int updatesWhile(const std::shared_ptr<Quest_escort_crab>& crab, Int state, int limit = 2000) {
        int n = 0;
        while (crab->state == state && n < limit) {
            crab->update();
            ++n;
        }
        return n;
    }
};

TEST_F(EscortCrabTest, EveryHitCostsOneAndTheBarShowsOneLess) {
    addNode("0", 3000, 300);
    addPlayer(500, 400, 0);
    auto crab = placeCrab(600, 300);
    crab->update();
    auto bar = Game::bossHUD;
    ASSERT_TRUE(bar);
    EXPECT_EQ(crab->team, player->team);
    EXPECT_DOUBLE_EQ(bar->hp, 10);
    EXPECT_DOUBLE_EQ(bar->totalHp, 10);
    crab->hit(24);
    EXPECT_DOUBLE_EQ(crab->hp, 9);
    EXPECT_DOUBLE_EQ(bar->hp, 8);
    EXPECT_EQ(crab->state, Sprites::STATE_DAZED);
    EXPECT_EQ(crab->shake, 20);
    for (int i = 2; i <= 9; ++i) crab->hit(0.5);
    EXPECT_DOUBLE_EQ(bar->hp, 0);
    EXPECT_DOUBLE_EQ(crab->hp, 1);
    EXPECT_NE(crab->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_FALSE(bar->close);
    EXPECT_TRUE(crab->hit(1));
    EXPECT_EQ(crab->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(Quests::QUEST_CRABLANTIS_ESCORT, 2);
    EXPECT_TRUE(bar->close);
}

TEST_F(EscortCrabTest, TheRouteRunsNodeByNodeToTheFirstMissingNumber) {
    addNode("0", 700, 300);
    auto one = addNode("1", 900, 300);
    addNode("3", 1100, 300);  // "2" is missing: the route ends after "1"
    addPlayer(500, 400, 0);
    auto crab = placeCrab(600, 300);
    updatesWhile(crab, Sprites::STATE_IDLE);
    ASSERT_EQ(crab->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(crab->movePosition, 1);
    crab->update();  // nothing bars the way
    updatesWhile(crab, Sprites::STATE_IDLE);
    EXPECT_EQ(crab->movePosition, 2);
    EXPECT_NEAR(crab->x, one->x, 10);
    crab->update();
    // No node "2": it floats there until a player within 400 px sees it.
    player->x = 200;
    for (int i = 0; i < 30; ++i) crab->update();
    EXPECT_EQ(crab->state, Sprites::STATE_IDLE);
    player->x = 800;
    crab->update();
    EXPECT_EQ(crab->state, Sprites::STATE_OFF);
    EXPECT_TRUE(Game::bossHUD->close);
    updatesWhile(crab, Sprites::STATE_OFF);
    EXPECT_EQ(crab->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(Quests::QUEST_CRABLANTIS_ESCORT, 1);  // the route's end leaves the value
}

TEST_F(EscortCrabTest, BarredAndWallJumpNodesHoldTheCrab) {
    // A closed door and a live enemy bar; an open door and a cleared one do not.
    auto node = addNode("0", 700, 300);
    auto door = std::make_shared<Door>();
    Sprites::add(door, true, false, 0, 0, 0);
    door->state = Sprites::STATE_ON;
    auto enemy = addTarget(100, 100);
    node->linkages = {door};
    EXPECT_TRUE(Quest_escort_crab::barred(node.get()));
    door->state = Sprites::STATE_OFF;
    EXPECT_FALSE(Quest_escort_crab::barred(node.get()));
    node->linkages = {door, enemy};
    EXPECT_TRUE(Quest_escort_crab::barred(node.get()));
    enemy->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    EXPECT_FALSE(Quest_escort_crab::barred(node.get()));

    // A wall-jump node waits for 11 player counts: the 11th frame with one
    // player in range, the 6th with two.
    struct Case {
        int players;
        int frames;
    };
    for (const Case c : {Case{1, 11}, Case{2, 6}}) {
        SCOPED_TRACE(c.players);
        Sprites::clearAll();
        Sprites::start();
        Game::bossHUD = nullptr;
        addNode("0", 700, 300, true);
        addNode("1", 1500, 300);
        addPlayer(200, 400, 0);
        if (c.players == 2) addSecondPlayer(220, 400);
        auto crab = placeCrab(600, 300);
        updatesWhile(crab, Sprites::STATE_IDLE);
        ASSERT_EQ(crab->state, Sprites::STATE_ANTICIPATION);
        for (int i = 0; i < 20; ++i) crab->update();  // nobody near
        EXPECT_EQ(crab->state, Sprites::STATE_ANTICIPATION);
        for (const auto& p : Player::players) p->x = 650;
        EXPECT_EQ(updatesWhile(crab, Sprites::STATE_ANTICIPATION), c.frames);
        EXPECT_EQ(crab->state, Sprites::STATE_IDLE);
    }
}

TEST_F(EscortCrabTest, OneBarOnlyAndNoCrabWithoutTheQuest) {
    addPlayer(500, 400, 0);
    auto crab = placeCrab(600, 300);
    crab->update();
    auto bar = Game::bossHUD;
    bar->end();
    Game::bossHUD = nullptr;  // the level screen drops a bar that slid out
    crab->changeState(Sprites::STATE_OFF);
    crab->update();
    EXPECT_FALSE(Game::bossHUD);  // no second bar that nobody would end

    Sprites::clearAll();
    Sprites::start();
    for (Int value : {0, 2}) {
        Quests::QUEST_CRABLANTIS_ESCORT = value;
        auto absent = placeCrab(600, 300);
        EXPECT_EQ(absent->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    }
    Sprites::update();
    EXPECT_EQ(countInTable<Quest_escort_crab>(), 0);
    EXPECT_FALSE(Game::bossHUD);
}

// In a town nothing can strike the crab: it takes the players' side but
// raises no health bar (a blind playtester saw a red bar at the bottom of
// the crab city that never moved and meant nothing), and its route still
// ends with no bar to close.
TEST_F(EscortCrabTest, InATownTheCrabRaisesNoBar) {
    addNode("0", 700, 300);
    addPlayer(650, 300, 0);
    Map::inTown = 1;
    auto crab = placeCrab(600, 300);
    for (int i = 0; i < 5; ++i) crab->update();
    EXPECT_EQ(crab->team, player->team);
    EXPECT_FALSE(Game::bossHUD);
    updatesWhile(crab, Sprites::STATE_IDLE);
    crab->update();
    updatesWhile(crab, Sprites::STATE_IDLE);
    EXPECT_EQ(crab->state, Sprites::STATE_OFF);
    EXPECT_FALSE(Game::bossHUD);
    Map::inTown = 0;
}

TEST_F(EscortCrabTest, TheBankMovesACrabOnItsWayToNode17) {
    auto last = addNode("17", 4000, 200);
    addPlayer(1000, 400, 0);
    auto bank = std::make_shared<Quest_bank>();
    Sprites::add(bank, true, true, 1200, 440, 0);
    EXPECT_EQ(Quest_bank::getInstance(), bank);
    // Without a crab it does nothing.
    Conversation::inConversation = true;
    bank->update();

    auto crab = placeCrab(600, 300);
    struct Case {
        Int movePosition;
        bool moved;
    };
    for (const Case c : {Case{5, true}, Case{16, true}, Case{17, false}, Case{20, false}}) {
        SCOPED_TRACE(c.movePosition);
        crab->x = 600;
        crab->movePosition = c.movePosition;
        bank->update();
        EXPECT_DOUBLE_EQ(crab->x, c.moved ? Float{last->x} : 600);
        EXPECT_EQ(crab->movePosition, c.moved ? 17 : c.movePosition);
    }
    // Not without a conversation, nor with the player 640 px away.
    crab->x = 600;
    crab->movePosition = 5;
    Conversation::inConversation = false;
    bank->update();
    EXPECT_DOUBLE_EQ(crab->x, 600);
    Conversation::inConversation = true;
    player->x = bank->x + 640;
    bank->update();
    EXPECT_DOUBLE_EQ(crab->x, 600);

    // The reward switches it to its wobble, with the diamond beside it.
    auto talk = talker<NPCTalk>("<s><a conditions=\"QUEST_HAT=0\"><script text=\"x\" who=\"player\"/></a></s>");
    talk->crabReward();
    EXPECT_EQ(bank->state, Sprites::STATE_ON);
    EXPECT_TRUE(Game::questComplete);
    bank->update();
    EXPECT_NE(bank->yScale, 1);
}

}  // namespace
