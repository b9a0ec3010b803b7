#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/PirateBossFixture.h"
#include "effects/Anim.h"
#include "items/Exp.h"
#include "items/PlayerProfile.h"
#include "levelobjects/Door.h"
#include "quests/NPCTalk.h"
#include "setpieces/Animationcat.h"

namespace {

// A first fight: the boss at x 1600 (hidden, frozen), the villain and his
// cats at 1200, the player far to the left. Only the villain is updated, so
// the dialogues it starts never run unless a test says so.
class VillainTest : public PirateBossFixture {
protected:
    std::shared_ptr<Boss_pirate> boss;
    std::shared_ptr<Boss_pirate_mrb> villain;
    std::shared_ptr<Player> player;

    void SetUp() override {
        PirateBossFixture::SetUp();
        player = addPlayer(200);
        boss = addBoss(1600);
        villain = Boss_pirate_mrb::getInstance();
        ASSERT_TRUE(villain);
    }

    static std::string lastScript() {
        std::string script;
        for (const auto& o : Sprites::sprite) {
            if (auto talk = std::dynamic_pointer_cast<NPCTalk>(o)) script = (*talk->properties)["Script"];
        }
        return script;
    }
};

TEST_F(VillainTest, TheSceneStartsWhenThePlayerComesWithin240AndShutsTheDoors) {
    auto door = std::make_shared<Door>();
    Sprites::add(door, true, false, 5 * 80 + 40, 9 * 80, 0);
    (*door->properties)["startClosed[b]"] = "false";
    door->start();
    addNamedNode("closedoors", 1, 1)->linkages.push_back(door);
    villain->update();
    EXPECT_EQ(villain->state, 0);
    player->x = villain->x - 300;  // the cats start to flee; "rightnode" is missing
    villain->update();
    EXPECT_EQ(villain->state, 0);
    EXPECT_TRUE(traced("rightnode"));
    player->x = villain->x - 239;
    villain->update();
    EXPECT_EQ(villain->state, 1);
    EXPECT_EQ(lastScript(), "port/mrbboss0");
    EXPECT_NE(door->state, Sprites::STATE_OFF);
}

TEST_F(VillainTest, StepOneCountsOnlyDialogueFreeFramesAndWakesTheBossWithNoStillStretch) {
    villain->state = 1;
    Conversation::inConversation = true;
    for (int i = 0; i < 400; ++i) villain->update();
    EXPECT_EQ(villain->state, 1);
    EXPECT_EQ(villain->timer, 0);
    EXPECT_EQ(player->state, Sprites::STATE_IN_CONVERSATION);  // held while the scene plays
    Conversation::inConversation = false;
    // From his stand's rise to the cook's wake the screen is never still for
    // long: the water boils where the hidden cook stands.
    auto bubbles = [] {
        int n = 0;
        for (const auto& o : Sprites::sprite) n += std::dynamic_pointer_cast<Anim>(o) ? 1 : 0;
        return n;
    };
    int lastNew = 0, longestStill = 0, seen = bubbles();
    for (int frame = 1; frame < Boss_pirate_mrb::SUMMON_WAKE; ++frame) {
        villain->update();
        if (frame == Boss_pirate_mrb::SUMMON_STAND) {
            EXPECT_EQ(villain->rig->currentAnimation(), "standspawn");
            lastNew = frame;
        }
        if (bubbles() > seen) {
            for (const auto& o : Sprites::sprite) {
                auto bubble = std::dynamic_pointer_cast<Anim>(o);
                if (bubble) {
                    EXPECT_NEAR(bubble->x, boss->x, 160);
                }
            }
            seen = bubbles();
            if (frame > Boss_pirate_mrb::SUMMON_STAND) longestStill = std::max(longestStill, frame - lastNew);
            lastNew = frame;
        }
    }
    EXPECT_GT(seen, 10);
    EXPECT_LE(longestStill, 30);
    EXPECT_FALSE(boss->activated);
    villain->update();
    EXPECT_TRUE(boss->activated);
    for (int i = Boss_pirate_mrb::SUMMON_WAKE; i < Boss_pirate_mrb::SUMMON_END; ++i) villain->update();
    EXPECT_EQ(villain->state, 2);
}

TEST_F(VillainTest, StepsWaitForTheIntroAndForEachDialogueToEnd) {
    // Step 2 waits for the end of the boss's intro, however long past 180.
    villain->state = 2;
    for (int i = 0; i < 400; ++i) villain->update();
    EXPECT_EQ(villain->state, 2);
    boss->activated = true;
    boss->changeState(Sprites::STATE_AWAIT_COMBAT);
    villain->update();
    EXPECT_EQ(villain->state, 3);
    EXPECT_EQ(lastScript(), "port/mrbboss1");
    // Steps 3 and 5 wait while a dialogue runs.
    for (Int step : {3, 5}) {
        villain->state = step;
        villain->timer = 0;
        Conversation::inConversation = true;
        for (int i = 0; i < 100; ++i) villain->update();
        EXPECT_EQ(villain->state, step);
        Conversation::inConversation = false;
        villain->update();
        EXPECT_EQ(villain->state, step + 1);
    }
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);  // step 5 began the fight
    EXPECT_TRUE(Game::bossHUD);
}

TEST_F(VillainTest, TheLeftLockEasesInByAFifteenthOfTheRestFromStepThree) {
    EXPECT_EQ(Map::screenLockedLeft, 200);
    villain->state = 3;
    Conversation::inConversation = true;
    villain->update();
    EXPECT_EQ(Map::screenLockedLeft, 279);  // ceil(1180 / 15) = 79
    for (int i = 0; i < 200; ++i) villain->update();
    EXPECT_EQ(Map::screenLockedLeft, 1380);
}

TEST_F(VillainTest, TheBlastKnocksHimOutAndATableTooFullForTheDebrisIsNoFault) {
    villain->state = 4;
    Conversation::inConversation = true;  // the lock and the hold still run
    for (int i = 0; i < 59; ++i) villain->update();
    ASSERT_TRUE(villain->stand);
    // Fill every free slot: the blast's pieces find none.
    while (Sprites::add(std::make_shared<GameObject>(), true, false, 0, 0, 0)) {
    }
    villain->update();
    EXPECT_EQ(villain->rig->currentAnimation(), "knockback");
    // Knocked out where the players fight, he is drawn behind them.
    EXPECT_LT(villain->layer, 5);
    EXPECT_FALSE(villain->stand);
    Sprites::clearAll();
    Sprites::start();
}

TEST_F(VillainTest, StepSixCountsOnlyFramesWithTheBossDefeatedThenStartsTheClosingDialogue) {
    villain->state = 6;
    for (int i = 0; i < 300; ++i) villain->update();
    EXPECT_EQ(villain->timer, 0);
    boss->activated = true;
    boss->changeState(Sprites::STATE_DEFEATED);
    for (int i = 0; i < 270; ++i) villain->update();
    EXPECT_EQ(villain->state, 6);
    EXPECT_EQ(player->state, Sprites::STATE_IN_CONVERSATION);
    EXPECT_NEAR(player->x, boss->x - 240, 1);  // walked to the boss's near side
    EXPECT_EQ(player->facing, 1);
    villain->update();
    EXPECT_EQ(villain->state, 7);
    EXPECT_EQ(villain->defaultAnimation, "knockedouthelp");
    EXPECT_EQ(lastScript(), "port/mrbboss3");
}

// The closing scene holds the player from its 62nd frame to the end of the
// level: orbs the fight left lying away from the player (one hovering, one
// not yet shown) fly to the bar then and pay their experience; before the
// hold they wait to be touched.
TEST_F(VillainTest, TheClosingScenePaysTheOrbsLeftLyingAboutTheArena) {
    villain->state = 6;
    boss->activated = true;
    boss->changeState(Sprites::STATE_DEFEATED);
    std::vector<std::shared_ptr<Exp>> orbs;
    for (const Float at : {100.0, 2200.0}) {
        auto orb = std::make_shared<Exp>();
        ASSERT_TRUE(Sprites::add(orb, true, true, at, FEET - 100, 0));
        orbs.push_back(orb);
    }
    for (int i = 0; i < 30; ++i) orbs[0]->update();
    ASSERT_EQ(orbs[0]->state, Sprites::STATE_ACTIVE);
    ASSERT_EQ(orbs[1]->state, Sprites::STATE_ANTICIPATION);
    const Int xp = PlayerProfile::xp;
    for (int i = 0; i < 61; ++i) villain->update();
    EXPECT_EQ(orbs[0]->state, Sprites::STATE_ACTIVE) << "the player can still walk to it";
    villain->update();
    ASSERT_EQ(player->state, Sprites::STATE_IN_CONVERSATION);
    for (const auto& orb : orbs) {
        EXPECT_EQ(orb->state, Sprites::STATE_OFF);
        EXPECT_TRUE(orb->visible);
        for (int i = 0; i < 300 && orb->state == Sprites::STATE_OFF; ++i) orb->update();
        EXPECT_EQ(orb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    }
    EXPECT_EQ(PlayerProfile::xp, xp + 2);
}

}  // namespace

namespace {

TEST_F(VillainTest, EachOfTheFourDialoguesHasLinesForItsPartOfTheFight) {
    struct Case {
        const char* script;
        Int portBoss;
        bool endsTheBattle;
    };
    for (const Case c : {Case{"port/mrbboss0", 0, false}, Case{"port/mrbboss1", -1, false},
                         Case{"port/mrbboss2", 0, false}, Case{"port/mrbboss3", 1, true}}) {
        Quests::LEVEL_PORT_BOSS = c.portBoss;
        auto talk = std::make_shared<NPCTalk>();
        Sprites::add(talk, true, false, 0, 0, 0);
        (*talk->properties)["Script"] = c.script;
        talk->start();
        talk->parseXML();
        ASSERT_TRUE(talk->script) << c.script;
        EXPECT_GE(talk->script->size(), 3u);
        for (const auto& who : talk->who) EXPECT_TRUE(who) << c.script;  // every speaker is found
        EXPECT_EQ(static_cast<bool>(talk->additionalCallBack), c.endsTheBattle) << c.script;
    }
}

}  // namespace
