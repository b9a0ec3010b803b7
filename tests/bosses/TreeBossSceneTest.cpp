/*
 * Plays the scenes before and after the treevale tree fight one update at a time, checking state,
 * position and animation at counted frames. Two tests follow the villain from his flight in,
 * through the talk, to the bomb he drops; two follow that bomb until it detonates and wakes the
 * boss; the last two follow the mum from her landing to the change of level. Most steps call
 * update() on a single object, so the others stand still unless that object moves them. The scenes
 * hand over through shared statics such as the sprite table, Conversation::inConversation,
 * Sprites::player and the Game fields, which the tests set or read directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/Boss_treevale_MrB.h"
#include "bosses/Boss_treevale_mum.h"
#include "bosses/Boss_treevale_spawn_bomb.h"
#include "bosses/TreeBossFixture.h"
#include "effects/Anim.h"
#include "player/Giraffe.h"
#include "quests/NPCTalk.h"
#include "setpieces/Animationcat.h"
#include "world/Explosion.h"

namespace {

class TreeBossSceneTest : public TreeBossFixture {
protected:
    static std::shared_ptr<Boss_treevale_MrB> addVillain(Float x, Float y) {
        auto villain = std::make_shared<Boss_treevale_MrB>();
        Sprites::add(villain, true, true, x, y, 0);
        return villain;
    }
    // Callers choose only x: the 300 given here does not last, since the landing test finds her at
    // y 0 right after this call.
    static std::shared_ptr<Boss_treevale_mum> addMum(Float x) {
        auto mum = std::make_shared<Boss_treevale_mum>();
        Sprites::add(mum, true, true, x, 300, 0);
        return mum;
    }
    // Fills only the empty slots, so objects already in the table keep theirs. Anything a test
    // still needs must therefore be added before this call.
    static void fillTable() {
        for (Int i = 0; i < Sprites::MAX_SPRITES; ++i) {
            if (!Sprites::sprite[static_cast<std::size_t>(i)]) Sprites::add(std::make_shared<GameObject>(), true);
        }
    }
};

// animationPosition tracks the scene: 1 is the flight to mrb1, 2 the wait and talk, 3 the laugh
// after the drop, 4 the flight to mrb2.
TEST_F(TreeBossSceneTest, TheVillainFliesInTalksDropsTheBombWhenTheTalkEndsAndFliesOff) {
    auto player = addPlayer(BOSS_X - 300);
    auto boss = addBoss(5);
    auto mrb1 = addNamedNode("mrb1", 1400, 300);
    auto mrb2 = addNamedNode("mrb2", 3000, 100);
    auto villain = addVillain(200, 200);
    EXPECT_EQ(Boss_treevale_MrB::getInstance(), villain);
    EXPECT_EQ(villain->name, "mrbtreevale");
    villain->update();
    EXPECT_EQ(villain->animationPosition, 1);
    EXPECT_EQ(villain->rig->currentAnimation(), "wave");
    // He starts at x 200 and mrb1 lies at 1400, so -1 is the facing for a target on the right.
    EXPECT_EQ(villain->facing, -1);
    // The cap of 2000 turns a villain who never arrives into a failed assertion below instead of
    // an endless loop.
    for (int i = 0; i < 2000 && villain->animationPosition == 1; ++i) villain->update();
    ASSERT_EQ(villain->animationPosition, 2);
    EXPECT_NEAR(villain->moveSpeed, 3, 0.01);

    for (int i = 1; i < 30; ++i) villain->update();
    EXPECT_EQ(countInTable<NPCTalk>(), 0);
    villain->update();  // the 30th: the talker stands on the player
    auto talkers = all<NPCTalk>();
    ASSERT_EQ(talkers.size(), 1u);
    EXPECT_EQ(talkers[0]->x, player->x);
    EXPECT_EQ((*talkers[0]->properties)["Script"], "boss_mr_b");
    ASSERT_TRUE(talkers[0]->XMLData);  // the script is shipped
    Quests::QUEST_TREEVALE_RUBY_BOX = 5;
    talkers[0]->parseXML();
    ASSERT_TRUE(talkers[0]->script);
    ASSERT_FALSE(talkers[0]->who.empty());
    EXPECT_EQ(talkers[0]->who[0], villain);  // "mrbtreevale" speaks through the villain
    // The flag is set by hand in place of a running talk. While it is true he waits without limit;
    // the first update after it clears both drops the bomb and starts the laugh.
    Conversation::inConversation = true;
    for (int i = 0; i < 50; ++i) villain->update();
    EXPECT_EQ(countInTable<Boss_treevale_spawn_bomb>(), 0);
    Conversation::inConversation = false;
    villain->update();
    ASSERT_EQ(countInTable<Boss_treevale_spawn_bomb>(), 1);
    EXPECT_EQ(villain->animationPosition, 3);
    EXPECT_EQ(villain->rig->currentAnimation(), "laugh");

    // The laugh lasts 120 further updates, and the 121st picks mrb2 as the next target.
    for (int i = 0; i < 120; ++i) villain->update();
    EXPECT_EQ(villain->animationPosition, 3);
    villain->update();
    EXPECT_EQ(villain->animationPosition, 4);
    EXPECT_EQ(villain->node, mrb2);
    Float speed = villain->moveSpeed;
    for (int i = 0; i < 2000 && villain->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) {
        villain->update();
        // A speed just under 15 still gains a last step, for example 14.9 to 15.4, so the limit is
        // 15.5 and not 15; the 1e-9 allows for rounding.
        EXPECT_LT(villain->moveSpeed, 15.5 + 1e-9);  // grows by 0.5 while below 15
        EXPECT_GE(villain->moveSpeed, speed);
        speed = villain->moveSpeed;
    }
    EXPECT_EQ(villain->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // He need not reach the node exactly; ending within 97 pixels of it is enough.
    EXPECT_LT(std::hypot(villain->x - mrb2->x, villain->y - mrb2->y), 80 + 15 + 2);
    Sprites::clear(villain->index);
    EXPECT_EQ(Boss_treevale_MrB::getInstance(), villain);  // kept after he leaves
    Sprites::clearAll();
    EXPECT_FALSE(Boss_treevale_MrB::getInstance());  // but not into the next level
    (void)mrb1;
    (void)boss;
}

// A missing node must not stall the scene: the flight ends on the next update without moving him,
// and the missing name is traced.
TEST_F(TreeBossSceneTest, WithoutItsNodesTheVillainCountsEachFlightAsArrived) {
    addPlayer(BOSS_X - 300);
    auto villain = addVillain(200, 200);
    villain->update();
    villain->update();
    EXPECT_EQ(villain->animationPosition, 2);
    EXPECT_EQ(villain->x, 200);
    EXPECT_TRUE(traced("\"mrb1\""));
    // Thirty updates bring the talker, and the 31st finds no conversation running and drops the
    // bomb.
    for (int i = 0; i < 31; ++i) villain->update();
    ASSERT_EQ(villain->animationPosition, 3);
    // The laugh takes 121 updates to give way to the second flight, and one more counts that
    // flight as arrived because mrb2 is missing.
    for (int i = 0; i < 122; ++i) villain->update();
    EXPECT_EQ(villain->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_TRUE(traced("\"mrb2\""));
}

// The bomb wakes the boss straight into its intro, on landing or when its
// fuse runs out in the air; the blast hurts nobody.
TEST_F(TreeBossSceneTest, TheBombDetonatesOnLandingOrFuseAndWakesTheBossIntoItsIntro) {
    for (bool floorUnder : {true, false}) {
        Sprites::clearAll();
        Sprites::start();
        // The map is made anew on each pass so that the floor of the first does not catch the bomb
        // in the second, where only the fuse may end the fall.
        Map::init(40, 12);
        if (floorUnder) floor(FLOOR_ROW, 0, 39);
        auto player = addHurtablePlayer(BOSS_X + 100);
        // With invincibility left on, the unchanged hp checked below would prove nothing about the
        // blast.
        player->invincible = 0;
        const Float health = player->hp;
        auto boss = addBoss(4);
        auto bomb = std::make_shared<Boss_treevale_spawn_bomb>(-1, -10, -10);
        Sprites::add(bomb, true, true, BOSS_X - 300, floorUnder ? 500 : -4000, 0);
        EXPECT_EQ(bomb->facing, -1);
        EXPECT_EQ(bomb->xScale, 3);
        int updates = 0;
        Float lastGap = std::abs(boss->x - bomb->x);
        while (bomb->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && updates < 500) {
            bomb->update();
            ++updates;
            // The bomb closes in on the boss although vx stays 0, so its sideways movement does
            // not come from vx. The gap may shrink or hold, but never widen.
            EXPECT_EQ(bomb->vx, 0);
            const Float gap = std::abs(boss->x - bomb->x);
            EXPECT_LE(gap, lastGap);
            lastGap = gap;
        }
        ASSERT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
        // With a floor the landing has to come before the fuse ends; without one the detonation
        // falls exactly on update 120.
        if (floorUnder) EXPECT_LT(updates, 120);
        else EXPECT_EQ(updates, 120);
        EXPECT_TRUE(boss->activated);
        EXPECT_EQ(boss->state, Sprites::STATE_ON);  // no hidden wait
        boss->update();
        EXPECT_TRUE(boss->visible);
        auto blasts = all<Explosion>();
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->team, player->team);
        frames(3);
        EXPECT_EQ(player->hp, health);
        bomb->detonate();  // a second cause does not blast again
        EXPECT_EQ(countInTable<Explosion>(), 1);
    }
}

// The water starts at row 3, y 240, and the bomb is added at y 220, so it spends only a short fall
// in the air. The 300 updates are well past the 120 that would set it off there.
TEST_F(TreeBossSceneTest, InWaterTheBombFloatsWithItsFuseStoppedUntilATouchBelowOrAbove) {
    for (Int r = 3; r <= 8; ++r) {
        for (Int c = 10; c <= 30; ++c) setTile(c, r, Map::TILE_WATER);
    }
    addPlayer(BOSS_X + 200);
    auto boss = addBoss(4);
    auto bomb = std::make_shared<Boss_treevale_spawn_bomb>(-1, -10, 0);
    Sprites::add(bomb, true, true, BOSS_X - 200, 3 * 80 - 20, 0);
    for (int i = 0; i < 300; ++i) bomb->update();
    EXPECT_TRUE(bomb->inWater);
    EXPECT_NE(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_GT(bomb->timer, 100);  // the fuse burns only out of water
    EXPECT_FALSE(boss->activated);
    // The collision is reported directly instead of moving the bomb against something, which shows
    // that contact alone detonates it with most of the fuse left.
    bomb->verticalCollision(-1);
    EXPECT_EQ(bomb->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(boss->state, Sprites::STATE_ON);
}

TEST_F(TreeBossSceneTest, TheMumLandsPullsTheMainPlayerPunchesOnFrame135AndLeavesFor933After300) {
    addNamedNode("cat1", 3000, FEET);
    addNamedNode("cat2", 3050, FEET);
    addNamedNode("cat3", 3100, FEET);
    addNamedNode("cat1goto", 2300, FEET);
    addNamedNode("cat2goto", 2400, FEET);
    addNamedNode("cat3goto", 2500, FEET);
    Game::TWO_PLAYERS = true;
    auto first = addHurtablePlayer(1600);
    auto second = addHurtablePlayer(2080);  // next to the cage: does not start the scene
    first->invincible = second->invincible = 0;
    // The scene follows Sprites::player: his distance starts it and he alone is pulled, while the
    // conversation and the knockdown take in both players.
    Sprites::player = first;
    const Float health = first->hp;
    auto mum = addMum(2000);
    EXPECT_EQ(mum->y, 0);
    EXPECT_EQ(mum->rig->currentAnimation(), "cage");
    for (int i = 0; i < 300 && mum->state == Sprites::STATE_IDLE; ++i) mum->update();
    ASSERT_EQ(mum->state, Sprites::STATE_ON);
    EXPECT_EQ(countImage("cageParticles0001"), 8);
    EXPECT_EQ(countInTable<Anim>(), 32);
    EXPECT_EQ(mum->rig->currentAnimation(), "animation");
    // The second player stands 80 pixels away, inside the range of 120, and the main player 400
    // away, so she has to keep waiting.
    for (int i = 0; i < 30; ++i) mum->update();
    EXPECT_EQ(mum->state, Sprites::STATE_ON);

    first->x = 1890;  // within 120
    mum->update();
    ASSERT_EQ(mum->state, Sprites::STATE_ATTACK_1);
    EXPECT_EQ(first->state, Sprites::STATE_IN_CONVERSATION);
    EXPECT_EQ(second->state, Sprites::STATE_IN_CONVERSATION);
    // The pull ends at a point 120 pixels from her, on the side given by her facing. It is worked
    // out once, which holds only while she neither moves nor turns.
    const Float spot = mum->x - mum->facing * 120;
    for (int i = 1; i <= 134; ++i) {
        const Float gap = spot - first->x;
        mum->update();
        // Each update closes a seventh of the remaining gap, so 70 pixels become 60 and then about
        // 51.4. The player nears the spot without overshooting it.
        ASSERT_NEAR(spot - first->x, gap * 6 / 7, 1e-6) << i;
        ASSERT_EQ(first->hp, health);
    }
    EXPECT_EQ(second->x, 2080);  // only the main player is pulled
    mum->update();  // the 135th: the blow
    EXPECT_EQ(Map::cameraTargets, std::vector<std::shared_ptr<GameObject>>{mum});
    EXPECT_EQ(Game::gameCamScale, 1.8);
    EXPECT_EQ(first->hp, health);  // no damage
    EXPECT_EQ(first->state, Sprites::STATE_STAY_DOWN);
    EXPECT_EQ(second->state, Sprites::STATE_STAY_DOWN);
    for (int i = 0; i < 400 && mum->state == Sprites::STATE_ATTACK_1; ++i) mum->update();
    ASSERT_EQ(mum->state, Sprites::STATE_ATTACK_2);
    EXPECT_EQ(mum->rig->currentAnimation(), "transform");
    mum->update();  // the disguise drops at once
    EXPECT_EQ(mum->state, Sprites::STATE_ATTACK_3);
    EXPECT_EQ(mum->rig->currentAnimation(), "laugh");
    EXPECT_EQ(mum->facing, -1);
    auto cats = Animationcat::animationcats;
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0]->x, 3000);
    EXPECT_EQ(cats[0]->rigName, "pirateCove_smallEnemy");
    EXPECT_EQ(cats[1]->rigSkin, "cat");
    EXPECT_EQ(cats[2]->moveSpeed, 0.6);
    // The cats set off at once because their goto nodes exist; the next test shows them staying
    // idle without those nodes.
    for (const auto& cat : cats) EXPECT_EQ(cat->state, Animationcat::STATE_MOVING);
    // These 299 updates must leave the exit timer alone; the one after them, the 300th of this
    // state, sets the next level and starts the timer.
    for (int i = 1; i < 300; ++i) mum->update();
    EXPECT_EQ(Game::exitTimer, 0);
    mum->update();
    EXPECT_EQ(Game::currentLevel, 933);
    EXPECT_EQ(Game::exitTimer, 30);
    EXPECT_EQ(first->state, Sprites::STATE_STAY_DOWN);
}

TEST_F(TreeBossSceneTest, WithoutCatNodesOrRoomTheSceneGoesOnAndNothingIsDereferenced) {
    addPlayer(2000);
    auto mum = addMum(2000);
    // Starts at the transformation, skipping the fall and the punch, because the cats are made in
    // the update that follows.
    mum->changeState(Sprites::STATE_ATTACK_2);
    mum->update();
    EXPECT_EQ(mum->state, Sprites::STATE_ATTACK_3);
    auto cats = Animationcat::animationcats;
    ASSERT_EQ(cats.size(), 3u);
    for (const auto& cat : cats) {
        EXPECT_EQ(cat->x, mum->x);  // placed at their maker
        EXPECT_EQ(cat->state, Animationcat::STATE_IDLE);
    }
    EXPECT_TRUE(traced("\"cat1\""));
    EXPECT_TRUE(traced("\"cat3goto\""));

    // A full table refuses the cage splinters; the landing still happens.
    auto full = addMum(2000);
    // She is added before the table fills, so she has a slot herself and only the splinters made
    // on entering STATE_ON are refused.
    fillTable();
    full->changeState(Sprites::STATE_ON);
    EXPECT_EQ(full->state, Sprites::STATE_ON);
    EXPECT_TRUE(traced("OUT OF SPRITES"));
}

}  // namespace
