#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bosses/Boss_wastelands_mrb.h"
#include "bosses/Boss_wastelands_pounder.h"
#include "bosses/Boss_wastelands_toxicball.h"
#include "bosses/WastelandsBossTestSupport.h"
#include "quests/NPCTalk.h"
#include "world/Explosion.h"

namespace {

using Ball = Boss_wastelands_toxicball;
using Fist = Boss_wastelands_pounder;

class Boss_wastelandsPartsTest : public WastelandsTest {
protected:
    static std::shared_ptr<Ball> addBall(Float x, Float y) {
        auto ball = std::make_shared<Ball>();
        Sprites::add(ball, true, true, x, y + 1, 0);
        return ball;
    }
};

// A strike knocks the ball back only from its 31st frame of flight, yet the
// attacker always counts it as a kill.
TEST_F(Boss_wastelandsPartsTest, AStrikeKnocksTheBallBackOnlyFromTimer31AndAlwaysKills) {
    addPlayer(3000);
    auto boss = addBoss(500);
    for (const Int flown : {0, 30, 31, 100}) {
        auto ball = addBall(1500, 800);
        EXPECT_EQ(ball->target, Sprites::player);
        ball->timer = flown;
        EXPECT_TRUE(ball->hit(1, 0, Sprites::player)) << flown;
        EXPECT_EQ(ball->state, flown >= 31 ? Sprites::STATE_ON : Sprites::STATE_IDLE) << flown;
        if (flown >= 31) {
            EXPECT_EQ(ball->target, boss);
            EXPECT_DOUBLE_EQ(ball->xScale, 3);
        }
        ball->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

// Meeting a player: a swinging one sends the ball back, a standing one takes
// 5 with knock-back and the ball bursts.
TEST_F(Boss_wastelandsPartsTest, ABallMeetingAPlayerIsSentBackBySwingingOrBurstsOnHim) {
    for (const bool swinging : {true, false}) {
        Sprites::clearAll();
        auto player = addPlayer(1500, true);
        auto boss = addBoss(500);
        const Float health = player->hp;
        if (swinging) player->state = Sprites::STATE_ATTACKING;
        auto ball = addBall(1500, FEET - 150);
        for (int i = 0; i < 60 && ball->state == Sprites::STATE_IDLE; ++i) ball->update();
        if (swinging) {
            EXPECT_EQ(ball->state, Sprites::STATE_ON);
            EXPECT_EQ(ball->target, boss);
            EXPECT_EQ(player->hp, health);
        } else {
            EXPECT_EQ(ball->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
            EXPECT_EQ(player->hp, health - 5);
            EXPECT_EQ(player->state, Sprites::STATE_THROWN_BACK);
        }
    }
}

// A ball sent back reaches the boss and gets it stuck whatever it was doing;
// one that meets a tile on the way bursts.
TEST_F(Boss_wastelandsPartsTest, ABallSentBackGetsTheBossStuckFromAnyStateUnlessATileStopsIt) {
    for (const Int bossState : {Sprites::STATE_COMBAT_MODE, Sprites::STATE_ATTACK_2, Sprites::STATE_ATTACK_3,
                                Sprites::STATE_MOVING}) {
        Sprites::clearAll();
        addPlayer(4000);
        auto boss = addBoss(1000);
        boss->changeState(bossState);
        auto ball = addBall(1600, 700);
        ball->timer = 40;
        ball->hit(1, 0, Sprites::player);
        for (int i = 0; i < 200 && ball->state == Sprites::STATE_ON; ++i) ball->update();
        EXPECT_EQ(ball->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << bossState;
        EXPECT_EQ(boss->state, Sprites::STATE_VULNERABLE) << bossState;
        EXPECT_TRUE(boss->canBeHit);
    }
    Sprites::clearAll();
    addPlayer(4000);
    auto boss = addBoss(1000);
    boss->changeState(Sprites::STATE_ATTACK_3);
    for (Int r = 0; r < 18; ++r) setTile(16, r, 1);  // a wall at x 1280..1360
    auto ball = addBall(1600, 700);
    ball->timer = 40;
    ball->hit(1, 0, Sprites::player);
    for (int i = 0; i < 200 && ball->state == Sprites::STATE_ON; ++i) ball->update();
    EXPECT_EQ(ball->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(boss->state, Sprites::STATE_ATTACK_3);
}

// The marker follows the player for 181 frames, then the fist drops from
// 1000 above, hits what it falls onto, shudders 29 frames after landing and
// leaves an explosion of team -2: players are hurt, the boss and the ball not.
TEST_F(Boss_wastelandsPartsTest, TheFistFollowsFallsHitsAndExplodesSparingTheBossAndBall) {
    auto player = addPlayer(1500, true);
    auto boss = addBoss(3500);
    boss->changeState(Sprites::STATE_VULNERABLE);
    auto fist = std::make_shared<Fist>();
    Sprites::add(fist, true, true, 1000, 1200, 0);
    EXPECT_DOUBLE_EQ(fist->y, Fist::GROUND);
    updates(fist, 180);
    EXPECT_EQ(fist->state, Sprites::STATE_IDLE);
    EXPECT_NEAR(fist->x, 1500, 2);
    EXPECT_NEAR(fist->alpha, 0.1, 1e-9);
    fist->update();
    ASSERT_EQ(fist->state, Sprites::STATE_ON);
    EXPECT_DOUBLE_EQ(fist->y, Fist::GROUND - 1000);
    EXPECT_EQ(fist->image, 11);

    const Float health = player->hp;
    for (int i = 0; i < 100 && fist->state == Sprites::STATE_ON; ++i) fist->update();
    ASSERT_EQ(fist->state, Sprites::STATE_OFF);
    EXPECT_EQ(player->hp, health - 1);  // struck on the way down
    // Recovered from that blow by the time the fist blows up.
    player->invincible = 0;
    player->canBeHit = true;
    player->hp = health;
    // The boss and a ball within the blast.
    boss->x = fist->x + 100;
    boss->y = fist->y + 40;
    auto ball = addBall(fist->x - 100, fist->y);
    ball->target = boss;
    ball->state = Sprites::STATE_ON;
    updates(fist, 29);
    EXPECT_EQ(countInTable<Explosion>(), 0);
    fist->update();
    EXPECT_EQ(fist->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    auto blast = first<Explosion>();
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->team, Sprites::TEAM_KILL_ALL);
    ball->vx = ball->vy = 0;
    for (int i = 0; i < 3; ++i) {
        for (const auto& o : Sprites::sprite)
            if (o && o != ball && o != boss && o != player && o != fist) o->update();
    }
    EXPECT_EQ(player->hp, health - 3);
    EXPECT_EQ(boss->hp, 7);
    EXPECT_EQ(boss->state, Sprites::STATE_VULNERABLE);
    EXPECT_NE(ball->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

// With two players each marker follows whichever is horizontally nearer;
// the second on a tie.
TEST_F(Boss_wastelandsPartsTest, WithTwoPlayersTheMarkerFollowsTheNearerOne) {
    Game::TWO_PLAYERS = true;
    auto one = addPlayer(500);
    auto two = addPlayer(1500);
    const struct {
        Float x;
        std::shared_ptr<Player> expected;
    } cases[] = {{900, one}, {1100, two}, {1000, two}};
    for (const auto& c : cases) {
        auto fist = std::make_shared<Fist>();
        Sprites::add(fist, true, true, c.x, 1200, 0);
        fist->update();
        EXPECT_EQ(fist->target, c.expected) << c.x;
        fist->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

// The rider flashes the screen while there is no player; with one it starts
// its conversation on its third update (state counted up, camera on it, the
// player held), and leaves once 30 frames passed and the dialogue is over.
TEST_F(Boss_wastelandsPartsTest, TheRiderTalksOnItsThirdUpdateAndLeavesAfterTheDialogue) {
    const struct {
        int talkEnds;  // the update in state 1 before which the dialogue ends
        int firstStep;  // the update in state 1 in which the rider moves off
    } cases[] = {{5, 31}, {50, 50}};
    for (const auto& c : cases) {
        Sprites::clearAll();
        Conversation::inConversation = false;
        auto rider = std::make_shared<Boss_wastelands_mrb>();
        Sprites::add(rider, true, true, 2000, 900, 0);
        EXPECT_EQ(Boss_wastelands_mrb::getInstance(), rider);
        Game::screenFlashAlpha = 0;
        updates(rider, 5);
        EXPECT_EQ(Game::screenFlashAlpha, 1);
        EXPECT_EQ(countInTable<NPCTalk>(), 0);

        auto player = addPlayer(1000);
        updates(rider, 2);
        EXPECT_EQ(rider->state, Sprites::STATE_IDLE);
        const Float riderY = rider->y;
        rider->update();
        EXPECT_EQ(rider->state, Sprites::STATE_ACTIVE);
        EXPECT_TRUE(rider->setUp);
        EXPECT_DOUBLE_EQ(Map::cameraLeft, 2000 - 960);
        EXPECT_DOUBLE_EQ(Map::cameraTop, riderY - 540);
        auto talk = first<NPCTalk>();
        ASSERT_TRUE(talk);
        EXPECT_EQ((*talk->properties)["Script"], "ubertown/mrbboss");
        EXPECT_DOUBLE_EQ(talk->x, player->x);
        EXPECT_EQ(player->state, Sprites::STATE_RECOVER);
        EXPECT_EQ(NPCTalk().whoByName("wastelandsboss_mrb"), rider);

        Conversation::inConversation = true;
        int moved = 0;
        for (int update = 1; update <= 60 && !moved; ++update) {
            if (update == c.talkEnds) Conversation::inConversation = false;
            const Float before = rider->x;
            rider->update();
            if (rider->x != before) moved = update;
        }
        EXPECT_EQ(moved, c.firstStep);
        EXPECT_EQ(rider->facing, 1);
        for (int i = 0; i < 400 && rider->state == Sprites::STATE_ACTIVE; ++i) rider->update();
        EXPECT_EQ(rider->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    }
}

// The rider's shipped dialogue holds for a first fight and its end wakes the
// boss.
TEST_F(Boss_wastelandsPartsTest, TheRidersDialogueEndsByActivatingTheBoss) {
    addPlayer(3000);
    auto boss = addBoss(1000, false);
    auto talk = std::make_shared<NPCTalk>();
    Sprites::add(talk, true, false, 3000, FEET, 0);
    (*talk->properties)["Script"] = "ubertown/mrbboss";
    talk->start();
    talk->parseXML();
    ASSERT_TRUE(talk->script);
    EXPECT_GE(talk->script->size(), 2u);
    ASSERT_FALSE(talk->who.empty());
    EXPECT_EQ(talk->who.front(), Boss_wastelands_mrb::getInstance());
    EXPECT_FALSE(boss->activated);
    talk->callBack();
    EXPECT_TRUE(boss->activated);
}

}  // namespace
