#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bosses/Boss_wastelands_mrb.h"
#include "bosses/Boss_wastelands_pounder.h"
#include "bosses/Boss_wastelands_toxicball.h"
#include "bosses/WastelandsBossTestSupport.h"
#include "quests/NPCTalk.h"
#include "skeletal/runtime/Rig.h"

namespace {

using Boss = Boss_wastelands;

class Boss_wastelandsTest : public WastelandsTest {};

// The catch uses the boss's x after this frame's 5-pixel step and is strict.
TEST_F(Boss_wastelandsTest, TheChaseCatchesAPlayerStrictlyLeftOfTheSteppedXPlus100) {
    const struct {
        Float ahead;  // the player's x minus the boss's x before the step
        bool caught;
    } cases[] = {{104.9, true}, {105, false}, {-300, true}};
    for (const auto& c : cases) {
        Sprites::clearAll();
        addPlayer(1000 + c.ahead);
        auto boss = addBoss(1000);
        boss->changeState(Sprites::STATE_MOVING);
        boss->update();
        EXPECT_DOUBLE_EQ(boss->x, 1005) << c.ahead;
        EXPECT_EQ(boss->state, c.caught ? Sprites::STATE_ATTACK_1 : Sprites::STATE_MOVING) << c.ahead;
        EXPECT_EQ(boss->rig->currentAnimation(), c.caught ? "chomp" : "chase");
        EXPECT_LE(boss->y, Boss::CHASE_GROUND);
    }
}

// Road block 1 locks the camera 960 short of its node, later ones at the
// node's x rounded up; the boss sticks within 50 of a block, takes one hit
// there and runs on to the next.
TEST_F(Boss_wastelandsTest, RoadBlocksLockTheCameraAndStickTheBossUntilItIsHit) {
    addPlayer(20000);
    addNode("1", 2000);
    addNode("2", 4000.5);
    auto boss = addBoss(1000);
    boss->changeState(Sprites::STATE_MOVING);
    boss->update();
    EXPECT_EQ(Map::screenLockedRight, 2000 - 960);
    EXPECT_FALSE(boss->hit(5, 0, nullptr));  // not stuck: nothing happens
    EXPECT_EQ(boss->hp, 7);
    for (int i = 0; i < 400 && boss->state == Sprites::STATE_MOVING; ++i) boss->update();
    ASSERT_EQ(boss->state, Sprites::STATE_VULNERABLE);
    EXPECT_LT(std::abs(boss->x - 2000), 50);
    EXPECT_GE(std::abs(boss->x - 2000), 45);
    EXPECT_TRUE(boss->canBeHit);
    updates(boss, 300);  // stuck however long it takes
    EXPECT_EQ(boss->state, Sprites::STATE_VULNERABLE);

    EXPECT_FALSE(boss->hit(99, 0, nullptr));
    EXPECT_EQ(boss->hp, 6);  // one blow, whatever the damage
    EXPECT_EQ(boss->roadBlocks, 2);
    EXPECT_EQ(boss->state, Sprites::STATE_DAZED);
    EXPECT_FALSE(boss->canBeHit);
    EXPECT_FALSE(boss->hit(1, 0, nullptr));
    boss->update();
    EXPECT_EQ(Map::screenLockedRight, 4001) << "the lock moves on to the next block with the blow";
    updates(boss, 64);
    EXPECT_EQ(boss->state, Sprites::STATE_DAZED);
    boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_MOVING);
    boss->update();
    EXPECT_EQ(Map::screenLockedRight, 4001);

    // A block already behind the boss is skipped in the same frame.
    boss->roadBlocks = 1;
    boss->x = 2100;
    boss->update();
    EXPECT_EQ(boss->roadBlocks, 2);
    EXPECT_EQ(Map::screenLockedRight, 4001);
}

// The beast shows when a blow will tell: the bump on its head glows only
// while it is stuck (the one state in which it can be struck) and is dark in
// every other pose; each blow takes a seventh off the bar.
TEST_F(Boss_wastelandsTest, TheBumpGlowsOnlyWhileItCanBeStruckAndEachBlowShowsOnTheBar) {
    addPlayer(20000);
    auto boss = addBoss(1000);
    ASSERT_TRUE(boss->rig);
    Game::bossHUD = std::make_shared<BossHUD>();
    Game::bossHUD->updateBar(boss->hp, boss->totalHp);
    auto bump = [&] { return boss->rig->getSlotAttachment("bump"); };
    for (Int state : {Sprites::STATE_MOVING, Sprites::STATE_ATTACK_1, Sprites::STATE_COMBAT_MODE,
                      Sprites::STATE_ATTACK_2, Sprites::STATE_ATTACK_3, Sprites::STATE_DAZED}) {
        boss->changeState(state);
        updates(boss, 3);
        EXPECT_EQ(bump(), "beastBump") << state;
        EXPECT_FALSE(boss->canBeHit) << state;
    }
    for (Int blow = 1; blow <= 3; ++blow) {
        boss->changeState(Sprites::STATE_VULNERABLE);
        updates(boss, 3);
        EXPECT_EQ(bump(), "beastBumpLit") << blow;
        EXPECT_TRUE(boss->canBeHit);
        boss->hit(1, 0, nullptr);
        updates(boss, 3);
        EXPECT_EQ(bump(), "beastBump") << "dazed after blow " << blow;
        EXPECT_EQ(Game::bossHUD->hp, 7 - blow);
        EXPECT_EQ(Game::bossHUD->totalHp, 7);
    }
}

// At timer 90 of the chomp every player left of the boss's x + 200 dies,
// whatever its health; the chomp ends after 130 frames.
TEST_F(Boss_wastelandsTest, TheChompKillsPlayersLeftOfPlus200AtItsNinetyFirstUpdate) {
    auto near = addPlayer(1199.9);
    auto far = addPlayer(1200);
    auto boss = addBoss(1000);
    boss->changeState(Sprites::STATE_ATTACK_1);
    updates(boss, 90);
    EXPECT_NE(near->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    boss->update();
    EXPECT_EQ(near->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_NE(far->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    updates(boss, 39);
    EXPECT_EQ(boss->state, Sprites::STATE_ATTACK_1);
    boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_MOVING);
}

// A first fight waits for the dialogue's callback, with the rider beside the
// boss; a fight won before starts on its own in update 61. The entrance then
// shows the boss, frames it for 190 frames and hands over to the chase with
// the bar.
TEST_F(Boss_wastelandsTest, TheEntranceStartsByTheDialogueOrAfterSixtyFramesWhenWonBefore) {
    for (const bool wonBefore : {false, true}) {
        Sprites::clearAll();
        Game::bossHUD = nullptr;
        auto player = addPlayer(3000);
        auto boss = addBoss(1000, wonBefore);
        auto rider = first<Boss_wastelands_mrb>();
        EXPECT_EQ(rider != nullptr, !wonBefore);
        if (rider) {
            EXPECT_DOUBLE_EQ(rider->x, 1880);
            EXPECT_EQ(Boss_wastelands_mrb::getInstance(), rider);
        }
        EXPECT_EQ(Boss::getInstance(), boss);
        EXPECT_FALSE(boss->visible);
        EXPECT_FALSE(boss->canBeHit);
        if (wonBefore) {
            updates(boss, 60);
            EXPECT_EQ(boss->state, Sprites::STATE_OFF);
        } else {
            updates(boss, 300);
            EXPECT_EQ(boss->state, Sprites::STATE_OFF);
            NPCTalk talk;
            talk.activateWastelandsBoss();
            EXPECT_TRUE(boss->activated);
        }
        EXPECT_DOUBLE_EQ(boss->x, player->x - 500);  // trailing the main player, hidden
        boss->update();
        ASSERT_EQ(boss->state, Sprites::STATE_ON) << wonBefore;
        EXPECT_EQ(Game::letterBoxTimer, 185);
        boss->update();
        EXPECT_FALSE(boss->visible);
        boss->update();
        EXPECT_TRUE(boss->visible);
        // The beast framed with the players, who stay on screen meanwhile.
        ASSERT_EQ(Map::cameraTargets.size(), 2u);
        EXPECT_EQ(Map::cameraTargets[0], boss);
        EXPECT_EQ(Map::cameraTargets[1], player);
        updates(boss, 188);
        EXPECT_EQ(boss->state, Sprites::STATE_ON);
        EXPECT_FALSE(Game::bossHUD);
        boss->update();
        EXPECT_EQ(boss->state, Sprites::STATE_MOVING);
        ASSERT_TRUE(Game::bossHUD);
        EXPECT_EQ(Game::bossHUD->hp, 7);
        ASSERT_EQ(Map::cameraTargets.size(), 1u);
        EXPECT_EQ(Map::cameraTargets[0], player);
    }
    // Nothing of this fight reaches into the next level.
    Sprites::clearAll();
    EXPECT_FALSE(Boss::getInstance());
    EXPECT_FALSE(Boss_wastelands_mrb::getInstance());
}

// Seven blows beat the boss: the bar hears each, the last one defeats it;
// the bar ends at the 300th update, the boss rises from the 330th and, above
// -500, records the win and leaves for place 913 ten frames later.
TEST_F(Boss_wastelandsTest, SevenBlowsDefeatItAndItRisesAwayToTheNextPlace) {
    addPlayer(5000);
    auto boss = addBoss(1000);
    Game::bossHUD = std::make_shared<BossHUD>();
    for (int blow = 1; blow <= 7; ++blow) {
        boss->changeState(Sprites::STATE_VULNERABLE);
        EXPECT_EQ(boss->hit(1, 0, nullptr), blow == 7) << blow;
        EXPECT_EQ(boss->hp, 7 - blow);
        EXPECT_EQ(Game::bossHUD->hp, 7 - blow);
        EXPECT_EQ(Game::bossHUD->shake, 15);
    }
    EXPECT_EQ(boss->state, Sprites::STATE_DEFEATED);
    EXPECT_EQ(boss->rig->currentAnimation(), "death");
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    updates(boss, 299);
    EXPECT_FALSE(Game::bossHUD->close);
    EXPECT_EQ(Map::cameraTargets.size(), 1u);
    boss->update();
    EXPECT_TRUE(Game::bossHUD->close);
    EXPECT_TRUE(Map::cameraTargets.empty());
    updates(boss, 29);
    EXPECT_DOUBLE_EQ(boss->y, Boss::CHASE_GROUND);
    boss->update();
    EXPECT_DOUBLE_EQ(boss->y, Boss::CHASE_GROUND - 10);
    Quests::LEVEL_UBER_BOSS = 0;
    int rises = 1;
    while (boss->state == Sprites::STATE_DEFEATED && rises < 1000) {
        EXPECT_EQ(Game::exitTimer, 0);
        boss->update();
        ++rises;
    }
    EXPECT_EQ(rises, 173);  // 1220 - 10 x 173 = -510
    EXPECT_EQ(boss->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(Quests::LEVEL_UBER_BOSS, 1);
    EXPECT_EQ(Game::currentLevel, 913);
    EXPECT_EQ(Game::exitTimer, 10);
}

// The final phase walks to node "5" (the players pushed back behind 320),
// waits 240 frames and alternates the attacks, fists first: four fists at
// timer 30, 60, 90 and 120, then the toxic ball from the "Head" bone.
TEST_F(Boss_wastelandsTest, TheFinalPhaseWalksToItsSpotAndAlternatesFistsAndBall) {
    auto player = addPlayer(600);
    addNode("5", 1050);
    auto boss = addBoss(1000);
    boss->changeState(Sprites::STATE_COMBAT_MODE);
    boss->update();
    EXPECT_DOUBLE_EQ(player->x, 1000 - 320);  // pushed before the step
    EXPECT_EQ(boss->rig->currentAnimation(), "chase");
    updates(boss, 9);
    EXPECT_DOUBLE_EQ(boss->x, 1050);
    EXPECT_EQ(Map::cameraTargets.back(), boss);
    EXPECT_EQ(boss->rig->currentAnimation(), "taunt");
    updates(boss, 240);
    EXPECT_EQ(boss->state, Sprites::STATE_COMBAT_MODE);
    boss->update();
    ASSERT_EQ(boss->state, Sprites::STATE_ATTACK_2);
    EXPECT_EQ(boss->attackType, 1);
    int fistsAt[4] = {};
    int n = 0;
    for (int update = 1; update <= 141; ++update) {
        const int before = countInTable<Boss_wastelands_pounder>();
        boss->update();
        if (countInTable<Boss_wastelands_pounder>() > before && n < 4) fistsAt[n++] = update;
    }
    EXPECT_EQ(n, 4);
    EXPECT_EQ(fistsAt[0], 31);
    EXPECT_EQ(fistsAt[3], 121);
    EXPECT_EQ(boss->state, Sprites::STATE_COMBAT_MODE);
    updates(boss, 241);
    ASSERT_EQ(boss->state, Sprites::STATE_ATTACK_3);
    EXPECT_EQ(boss->attackType, 0);
    updates(boss, 225);
    EXPECT_EQ(countInTable<Boss_wastelands_toxicball>(), 0);
    boss->update();
    auto ball = first<Boss_wastelands_toxicball>();
    ASSERT_TRUE(ball);
    const auto head = boss->rig->getBonePosition("Head");
    ASSERT_TRUE(head);
    EXPECT_NEAR(ball->x, head->x + Map::cameraLeft, 1e-6);
    updates(boss, 5);
    EXPECT_EQ(boss->state, Sprites::STATE_COMBAT_MODE);
}

// Faults decided: the chase skips its step while there is no main player;
// a missing road block is traced once and the chase goes on; a missing
// node "5" counts as reached, so the attacks come where the boss stands.
TEST_F(Boss_wastelandsTest, NoMainPlayerAndMissingNodesNeitherStopNorBreakTheFight) {
    auto boss = addBoss(1000);
    boss->changeState(Sprites::STATE_MOVING);
    updates(boss, 10);
    EXPECT_DOUBLE_EQ(boss->x, 1000);

    addPlayer(30000);
    updates(boss, 10);
    EXPECT_DOUBLE_EQ(boss->x, 1050);
    EXPECT_EQ(boss->state, Sprites::STATE_MOVING);
    EXPECT_EQ(Map::screenLockedRight, -1);
    int traces1 = 0;
    for (const auto& line : traces) traces1 += line.find("path node \"1\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(traces1, 1);

    boss->changeState(Sprites::STATE_COMBAT_MODE);
    updates(boss, 241);
    EXPECT_EQ(boss->state, Sprites::STATE_ATTACK_2);
    EXPECT_DOUBLE_EQ(boss->x, 1050);
    EXPECT_TRUE(traced("path node \"5\""));
}

}  // namespace
