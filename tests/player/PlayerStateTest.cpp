/*
 * GoogleTest cases that build players on a flat test level and step them one update() at a time,
 * checking state, timers and shared globals after an exact number of frames. Most start from the
 * fixture's standing(), which adds a started player, then either call changeState() directly or
 * set fields and controller buttons and let update() decide. Profile experience, the town flag,
 * the controller count and the level-up pointer are static, so the order of assignments within a
 * test matters.
 */
#include "PlayerTestSupport.h"
#include "app/Audio.h"
#include "items/LevelUp.h"
#include "setpieces/QuestFarmerJoe.h"
#include "setpieces/QuestPirateLady.h"

namespace {

using PlayerStateTest = PlayerTest;

TEST_F(PlayerStateTest, ConstructionTakesTheProfileAndTheTownFactors) {
    auto profile = std::make_shared<PlayerProfile>();
    profile->level_life = 3;
    Player side("player", nullptr, 3, profile);
    EXPECT_EQ(side.hp, 17) << "the profile's respawn gives level + 14";
    EXPECT_EQ(profile->hp, 17);
    EXPECT_EQ(side.runSpeed, 6.25);
    EXPECT_EQ(side.jumpHeight, 13);
    EXPECT_DOUBLE_EQ(side.weight, 0.6);
    ASSERT_TRUE(side.controller) << "an idle controller when none is given";

    // The constructor reads the flag, so it must be set before the second player is made. Against
    // the first player, speed goes from 6.25 to 8.125 (times 1.3) and weight from 0.6 to 0.9
    // (times 1.5). The checks from here on are EXPECTs, which don't leave the test on failure, so
    // the reset of this global at the end is still reached.
    Map::inTown = 1;
    Player town("player2", nullptr, 3, profile);
    EXPECT_DOUBLE_EQ(town.runSpeed, 8.125);
    EXPECT_EQ(town.jumpHeight, 19);
    EXPECT_DOUBLE_EQ(town.weight, 0.9);
    Map::inTown = 0;
}

TEST_F(PlayerStateTest, StartGivesTheHatOnlyToTheFirstPlayerAndTheWeaponToBoth) {
    auto first = std::make_shared<PlayerProfile>();
    first->level_life = 9;
    first->level_strength = 8;
    auto one = standing(100, first);
    auto two = standing(300);
    ASSERT_EQ(Player::players.size(), 2u);
    ASSERT_TRUE(one->rig && two->rig);
    // Attachment numbers are the level plus one, padded to four digits: life 9 gives Hat0010 and
    // strength 8 gives Weapon0009. A fresh profile therefore shows Weapon0001.
    EXPECT_EQ(one->rig->getSlotAttachment("playerHat"), "Hat0010");
    EXPECT_EQ(one->rig->getSlotAttachment("playerWeapon"), "Weapon0009");
    EXPECT_EQ(two->rig->getSlotAttachment("playerHat"), "Hat0001") << "the skeleton's own hat stays";
    EXPECT_EQ(two->rig->getSlotAttachment("playerWeapon"), "Weapon0001");
    ASSERT_TRUE(one->giraffe && one->rock && one->stretchNeck);
    EXPECT_FALSE(one->stretchNeck->visible);
    EXPECT_TRUE(Map::cameraTargetsContains(one.get()));
    EXPECT_TRUE(Map::cameraTargetsContains(one->rock.get()));
    EXPECT_EQ(one->rock->state, Sprites::STATE_IDLE);
    EXPECT_FALSE(one->rock->visible);
}

TEST_F(PlayerStateTest, ChangeStateRunsTheCommonStepsFirst) {
    auto p = standing(400);
    // Strength rises after the start has already put Weapon0001 in the slot, so the slot reveals
    // when the weapon is next applied. It is still 0001 after the change into the swing, and
    // becomes 0003 (level 2 plus one) on the change out of it.
    p->playerProfile->level_strength = 2;
    // Entering the swing re-applies the weapon; a swing does not.
    p->changeState(Sprites::STATE_ATTACKING);
    EXPECT_EQ(p->rig->getSlotAttachment("playerWeapon"), "Weapon0001");
    p->changeState(Sprites::STATE_IDLE);
    EXPECT_EQ(p->rig->getSlotAttachment("playerWeapon"), "Weapon0003");
    // An emptied weapon slot stays empty.
    p->changeState(Sprites::STATE_LEVEL_COMPLETED);
    EXPECT_EQ(p->rig->getSlotAttachment("playerWeapon"), "null");
    p->changeState(Sprites::STATE_IDLE);
    EXPECT_EQ(p->rig->getSlotAttachment("playerWeapon"), "null");

    // A hidden giraffe comes back on every change, unless disabled.
    p->giraffe->visible = false;
    // The player is already idle here, so this also shows that changing to the current state still
    // runs the common steps.
    p->changeState(Sprites::STATE_IDLE);
    EXPECT_TRUE(p->giraffe->visible);
    EXPECT_DOUBLE_EQ(p->giraffe->targetNeckHeight, 60);
    p->giraffe->visible = false;
    p->disableGiraffe = true;
    p->changeState(Sprites::STATE_JUMPING);
    EXPECT_FALSE(p->giraffe->visible);

    // Leaving the swing clears the hold; every change clears the critical
    // and the activate flag and shows the player.
    p->holdInAir = true;
    p->criticalStrike = true;
    p->activating = true;
    p->visible = false;
    // The state is assigned directly because going through changeState() would clear these flags
    // on the way in, leaving nothing to prove about the way out.
    p->state = Sprites::STATE_ATTACKING;
    p->changeState(Sprites::STATE_IDLE);
    EXPECT_FALSE(p->holdInAir);
    EXPECT_FALSE(p->criticalStrike);
    EXPECT_FALSE(p->activating);
    EXPECT_TRUE(p->visible);

    // Leaving the water restores the body.
    p->changeState(Sprites::STATE_SWIMMING);
    EXPECT_EQ(p->height, 40);
    EXPECT_EQ(p->alignment, 48);
    // Rotation and yFacing are set by hand to values a swimmer could leave behind; the change to
    // idle must bring them back to 0 and 1 along with the height and alignment.
    p->rotation = 2;
    p->yFacing = -1;
    p->changeState(Sprites::STATE_IDLE);
    EXPECT_EQ(p->height, 75);
    EXPECT_EQ(p->alignment, 20);
    EXPECT_EQ(p->rotation, 0);
    EXPECT_EQ(p->yFacing, 1);

    // A player about to be cleared changes nothing.
    p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    p->changeState(Sprites::STATE_IDLE);
    EXPECT_EQ(p->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

TEST_F(PlayerStateTest, JumpsNeedTheButtonReleasedAndTheGrace) {
    auto p = standing(400);
    run(p, 2);
    ASSERT_EQ(p->state, Sprites::STATE_IDLE);
    p->controller->A_DOWN = true;
    p->update();
    EXPECT_EQ(p->state, Sprites::STATE_JUMPING);
    EXPECT_FALSE(p->jumpReleased);
    EXPECT_LT(p->vy, 0);
    // Held through the landing: no second jump.
    for (int i = 0; i < 80 && !(p->vy >= 0 && Sprites::onGround(p.get())); ++i) p->update();
    // The button is still down for these frames. A second jump would lift the player, so y staying
    // at 799 or more shows that the held button was ignored.
    run(p, 3);
    EXPECT_FALSE(p->jumpReleased) << "set again only in a frame with the button up";
    EXPECT_GE(p->y, FLOOR - 1);
    p->controller->A_DOWN = false;
    p->update();
    EXPECT_TRUE(p->jumpReleased);

    // Walking off a ledge: no jump impulse or flag change, and the jump is
    // still accepted during the grace.
    setTile(20, 10, 0);
    setTile(21, 10, 0);
    // Columns 20 and 21 span x 1600 to 1760 with 80-unit tiles, so 1640 lies over the gap just cut
    // in the floor.
    p->x = 1640;
    p->y = FLOOR;
    p->vy = 0;
    // The player was moved by hand, so the full grace is loaded here. The next update finds no
    // floor and spends one frame of it, 6 to 5.
    p->grounded = p->extraAirTime;
    p->update();
    EXPECT_EQ(p->state, Sprites::STATE_JUMPING);
    EXPECT_FALSE(p->vy < 0);
    EXPECT_TRUE(p->jumpReleased);
    EXPECT_EQ(p->grounded, 5);
    p->controller->A_DOWN = true;
    p->update();
    EXPECT_LT(p->vy, -10) << "a jump within the 6-frame grace";
}

TEST_F(PlayerStateTest, DelaysFallWithoutFloorAndTheComboResets) {
    auto p = standing(400);
    p->combo = 3;
    p->comboTimer = 2;
    run(p, 3);
    // Three updates take each delay from 0 to -3, so code reading them must treat zero or less as
    // ready; a test for exactly zero would match a single frame. The combo timer differs: it goes
    // 2, 1, 0 and stays there, and its end puts the combo back to 1.
    EXPECT_EQ(p->swingDelay, -3);
    EXPECT_EQ(p->vineDelay, -3);
    EXPECT_EQ(p->dodgeDelay, -3);
    EXPECT_EQ(p->combo, 1);
    EXPECT_EQ(p->comboTimer, 0);
}

TEST_F(PlayerStateTest, TheLevelUpOpensAt150AndEndsAfter241Frames) {
    auto p = standing(400);
    Sprites::player = p;
    p->update();
    // 60 is past the fixture's target of 50, so the next update enters the level-up. The 10 left
    // over is carried into the next level, whose target is 60.
    PlayerProfile::xp = 60;
    p->update();
    ASSERT_EQ(p->state, Sprites::STATE_LEVEL_UP);
    EXPECT_EQ(Audio::MusicTargetVol, 0);
    run(p, 149);
    EXPECT_FALSE(Game::levelup);
    p->update();
    ASSERT_TRUE(Game::levelup) << "made on the 150th frame";
    Game::levelup->upgradeSelected();
    Game::levelup->clear();
    Game::levelup = nullptr;
    EXPECT_EQ(PlayerProfile::xp, 10);
    EXPECT_DOUBLE_EQ(PlayerProfile::targetXP, 60);
    EXPECT_EQ(Audio::MusicTargetVol, 1);
    // Counting from the update after the one that entered the state: 149 + 1 + 90 + 1 = 241.
    run(p, 90);
    EXPECT_EQ(p->state, Sprites::STATE_LEVEL_UP);
    p->update();
    EXPECT_EQ(p->state, Sprites::STATE_IDLE) << "241 frames in all";

    // With the three levels past 38 no sequence starts again.
    p->playerProfile->level_life = p->playerProfile->level_strength = 13;
    p->playerProfile->level_rock = 13;
    // 100 is well past the target of 60, so only the level total, 3 times 13 = 39, can be holding
    // the sequence back.
    PlayerProfile::xp = 100;
    run(p, 3);
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
}

TEST_F(PlayerStateTest, ScriptedStatesEndByTheirTimers) {
    auto p = standing(400);
    p->changeState(Sprites::STATE_ENTER_LEVEL);
    EXPECT_FALSE(p->giraffe->visible);
    EXPECT_FALSE(p->canBeHit);
    run(p, 60);
    EXPECT_EQ(p->state, Sprites::STATE_ENTER_LEVEL);
    // One second is 60 frames; the four extra leave room for the frame on which the animation is
    // found to have ended. The two states below are pinned exactly, ending on the 92nd and the
    // 30th update.
    run(p, 4);
    EXPECT_EQ(p->state, Sprites::STATE_IDLE) << "\"level_enter\" lasts one second";

    p->targetX = 500;
    p->changeState(Sprites::STATE_ACTIVATE_SWITCH);
    run(p, 91);
    EXPECT_EQ(p->state, Sprites::STATE_ACTIVATE_SWITCH);
    p->update();
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);

    p->changeState(Sprites::STATE_AWAIT_CAMERA);
    run(p, 29);
    EXPECT_EQ(p->state, Sprites::STATE_AWAIT_CAMERA);
    p->update();
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
}

TEST_F(PlayerStateTest, CoinsNeverGoNegativeAndExperienceIsShared) {
    auto one = standing(400);
    auto two = standing(600);
    one->getCoin(5);
    // 5 - 8 would be -3; the total is held at 0 and the shortfall is not remembered.
    one->getCoin(-8);
    EXPECT_EQ(one->playerProfile->coins, 0);
    one->getExp(7);
    two->getExp(3);
    EXPECT_EQ(PlayerProfile::xp, 10);
    Controls::NUM_CONTROLLERS = 0;
    one->controller->D_DOWN = true;
    EXPECT_TRUE(one->isActivating()) << "up or down activate on the keyboard";
    // D_DOWN is still held, so the false result shows that the direction buttons stop counting
    // once a controller is present and the trigger takes over.
    Controls::NUM_CONTROLLERS = 1;
    EXPECT_FALSE(one->isActivating());
    one->controller->RIGHT_TRIGGER = 0.3;
    EXPECT_TRUE(one->isActivating());
    EXPECT_FALSE(one->canBomb()) << "no item use yet";
    Controls::NUM_CONTROLLERS = 0;
}

TEST_F(PlayerStateTest, OnlyTheFirstPlayerBringsTheEscortAndTheLadyWins) {
    touchedQuests = {"QUEST_TREEVALE_FARMER", "QUEST_PIRATE_LADY"};
    // Both quests must be at 1 before standing() is called, because the escort is brought while
    // the player starts.
    Quests::setByName("QUEST_TREEVALE_FARMER", 1);
    Quests::setByName("QUEST_PIRATE_LADY", 1);
    auto one = standing(400);
    EXPECT_EQ(countInTable<QuestFarmerJoe>(), 1);
    EXPECT_EQ(countInTable<QuestPirateLady>(), 1);
    // Both escorts exist, but hasFollower is one static pointer and ends up holding the lady.
    EXPECT_TRUE(std::dynamic_pointer_cast<QuestPirateLady>(Player::hasFollower));
    standing(600);
    EXPECT_EQ(countInTable<QuestFarmerJoe>(), 1) << "the second player brings none";
    EXPECT_EQ(countInTable<QuestPirateLady>(), 1);
}

TEST_F(PlayerStateTest, APlayerFarBelowItsPartnerWaitsToRejoin) {
    auto one = standing(400);
    auto two = standing(600);
    one->update();
    // The first player is updated before its y is read, so the distance is measured from where it
    // has settled. The extra 1 puts the second player just beyond 0.8 of the stage height.
    two->y = one->y + 0.8 * Main::STAGE_HEIGHT + 1;
    two->update();
    EXPECT_EQ(two->state, Sprites::STATE_WAIT_TO_RESPAWN);
    EXPECT_EQ(two->respawnTimer, 0) << "left as it was, so it rejoins at once";
}

}  // namespace
