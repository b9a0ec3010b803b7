#include <gtest/gtest.h>

#include <cmath>

#include "bosses/BombBreakfast.h"
#include "bosses/BossRules.h"
#include "bosses/Boss_pirate_croissant.h"
#include "bosses/Boss_pirate_yolk.h"
#include "bosses/PirateBossFixture.h"
#include "bosses/SauceBullet.h"
#include "effects/Anim.h"
#include "levelobjects/Door.h"
#include "levelobjects/LessonPrompt.h"
#include "setpieces/Animationcat.h"
#include "world/LevelStatics.h"
#include "world/Utils.h"

namespace {

class Boss_pirateTest : public PirateBossFixture {
protected:
    // A later fight with the fight begun: the boss idles at x 1600 facing
    // left-ward (toward smaller x), the player stands on that side.
    std::shared_ptr<Boss_pirate> fightingBoss() {
        Quests::LEVEL_PORT_BOSS = 1;
        addPlayer(1000);
        auto boss = addBoss(1600);
        boss->beginCombat();
        return boss;
    }

    // Updates the boss alone until its state changes; the frames it took.
    static int framesUntilChange(Boss_pirate& boss, int limit = 1000) {
        const Int from = boss.state;
        for (int n = 1; n <= limit; ++n) {
            boss.update();
            if (boss.state != from) return n;
        }
        return -1;
    }
};

TEST_F(Boss_pirateTest, HitsWithTheYolkInOnlyShakeTheBarAndEachSortieTakesOneThirdUntilTheThirdEndsIt) {
    auto boss = fightingBoss();
    ASSERT_TRUE(Game::bossHUD);
    EXPECT_DOUBLE_EQ(boss->totalHp, Boss_pirate::HEALTH);
    EXPECT_FALSE(boss->hit(5));
    EXPECT_DOUBLE_EQ(Game::bossHUD->shake, 15);
    EXPECT_DOUBLE_EQ(boss->hp, Boss_pirate::HEALTH);
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);

    // The bar fills while it slides in.
    for (int i = 0; i < 120; ++i) Game::bossHUD->update();
    ASSERT_NEAR(Game::bossHUD->currentHp, Boss_pirate::HEALTH, 0.01);

    // Each sortie of the yolk takes one blow: it dazes the boss (its yolk
    // then runs home) and the bar's shown value falls by a third within half
    // a second. The blows of a streak that follow only knock until the yolk
    // is back in, so a streak cannot empty the bar at once.
    for (Int left = Boss_pirate::HEALTH - 1; left > 0; --left) {
        SCOPED_TRACE(left);
        boss->hideYolk();
        const Float shownBefore = Game::bossHUD->currentHp;
        EXPECT_FALSE(boss->hit(0));
        EXPECT_EQ(boss->state, Sprites::STATE_DAZED);
        EXPECT_DOUBLE_EQ(Game::bossHUD->hp, left);
        for (int frame = 0; frame < 30; ++frame) {
            Game::bossHUD->update();
            if (frame % 8 == 7) {
                EXPECT_FALSE(boss->hit(0)) << "a streak's next blow";
            }
        }
        EXPECT_DOUBLE_EQ(boss->hp, left);
        EXPECT_LT(Game::bossHUD->currentHp, shownBefore - 0.9);
        EXPECT_EQ(boss->state, Sprites::STATE_DAZED);
        boss->changeState(Sprites::STATE_IDLE);
        boss->showYolk();  // the yolk got home
    }
    boss->hideYolk();
    EXPECT_TRUE(boss->hit(0));
    EXPECT_EQ(boss->state, Sprites::STATE_DEFEATED);
    EXPECT_DOUBLE_EQ(Game::bossHUD->hp, 0);
    EXPECT_TRUE(Game::bossHUD->close);
    EXPECT_EQ(Quests::PORTS, 0);
    boss->update();
    EXPECT_EQ(Quests::LEVEL_PORT_BOSS, 1);
    EXPECT_EQ(boss->rig->currentAnimation(), "death");
}

TEST_F(Boss_pirateTest, TheScreenTellsABlowOnTheShellFromOneThatHurts) {
    auto boss = fightingBoss();
    boss->visible = true;  // as the intro leaves it
    auto player = Player::players.front();
    // Yolk in: no glint in the socket; a blow only knocks, with grey chips
    // flying back toward the striker.
    for (int i = 0; i < 3 * Boss_pirate::GLINT_FRAMES; ++i) boss->update();
    EXPECT_EQ(countImage("explosionStar0001"), 0);
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_DOUBLE_EQ(boss->hp, Boss_pirate::HEALTH);
    const auto chips = all<Anim>();
    ASSERT_EQ(chips.size(), 4u);
    for (const auto& chip : chips) {
        EXPECT_EQ(chip->fileName, "white_square");
        EXPECT_LT(chip->vx, 0) << "thrown back toward the player on the left";
        EXPECT_LT(chip->green, 1);
    }
    EXPECT_EQ(countImage("hitSplash0001"), 0);

    // Yolk out: a star glints in the empty socket every few frames.
    boss->hideYolk();
    for (int i = 0; i < 3 * Boss_pirate::GLINT_FRAMES; ++i) boss->update();
    EXPECT_EQ(countImage("explosionStar0001"), 3);
    // A blow now hurts, and shows it: a big splash and a burst of stars.
    const int before = countImage("explosionStar0001");
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_DOUBLE_EQ(boss->hp, Boss_pirate::HEALTH - 1);
    EXPECT_EQ(countImage("hitSplash0001"), 1);
    EXPECT_EQ(countImage("explosionStar0001"), before + 8);

    // Struck, the socket shuts while the yolk runs home: no glint, and the
    // next blow knocks like one on the shell.
    const int afterBlow = countImage("explosionStar0001");
    for (int i = 0; i < 3 * Boss_pirate::GLINT_FRAMES; ++i) boss->update();
    EXPECT_EQ(countImage("explosionStar0001"), afterBlow);
    const auto chipsBefore = all<Anim>().size();
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_DOUBLE_EQ(boss->hp, Boss_pirate::HEALTH - 1);
    EXPECT_EQ(countImage("hitSplash0001"), 1);
    EXPECT_GT(all<Anim>().size(), chipsBefore);
    // A yolk that never finds its way home does not leave the boss unbeatable:
    // the socket opens again in time.
    for (int i = 0; i < Boss_pirate::SOCKET_SHUT_FRAMES; ++i) boss->update();
    ASSERT_TRUE(boss->yolkOut);
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_DOUBLE_EQ(boss->hp, Boss_pirate::HEALTH - 2);
}

// A blow that hurt shows apart from the ones that follow in its sortie: the
// bar pops at it (a knock only shakes it), and a lid the shell's colour
// covers the socket from then until the yolk is home, so a later blow "in
// the same spot" is seen to land on a shut socket.
TEST_F(Boss_pirateTest, AStruckSocketShowsShutUntilTheYolkIsHome) {
    constexpr Int LID = 9;
    pack->addImage("white_square", LID, 10, 10);
    auto boss = fightingBoss();
    boss->visible = true;
    auto player = Player::players.front();
    const auto lids = [&] {
        boss->draw();
        std::vector<RecordingPack::Draw> found;
        for (const auto& d : pack->draws)
            if (d.index == LID && d.scaleX == Boss_pirate::SOCKET_LID_SCALE) found.push_back(d);
        pack->draws.clear();
        return found;
    };
    boss->hideYolk();
    EXPECT_TRUE(lids().empty()) << "open while a blow would hurt";
    EXPECT_FALSE(boss->hit(1, 0, player));
    ASSERT_DOUBLE_EQ(boss->hp, Boss_pirate::HEALTH - 1);
    EXPECT_GT(Game::bossHUD->pop, 0);
    auto shut = lids();
    ASSERT_EQ(shut.size(), 1u);
    Float socketX = 0, socketY = 0;
    BossRules::bonePosition(*boss, "Yolk", socketX, socketY);
    EXPECT_DOUBLE_EQ(shut[0].x, socketX - Map::cameraLeft);
    EXPECT_DOUBLE_EQ(shut[0].y, socketY - Map::cameraTop);
    EXPECT_LT(shut[0].blue, 1) << "the shell's colour, not a white flash";
    // A blow on the shut socket knocks: no pop.
    for (int i = 0; i < BossHUD::POP_FRAMES; ++i) Game::bossHUD->update();
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_EQ(Game::bossHUD->pop, 0);
    EXPECT_EQ(lids().size(), 1u);
    // Home, the yolk fills it again; out again, the socket is open.
    boss->changeState(Sprites::STATE_IDLE);
    boss->showYolk();
    EXPECT_TRUE(lids().empty());
    boss->hideYolk();
    EXPECT_TRUE(lids().empty());
}

// The rule of the fight in words: it stands over the shell as the fight
// begins, a blow on the shell before the yolk has been out says it does
// nothing, and the first sortie says the socket is open to a blow; each once,
// and only while it holds.
TEST_F(Boss_pirateTest, TheRuleIsToldInWordsOnceAtTheFirstSortieAndAtTheFirstBlowOnTheShell) {
    auto boss = fightingBoss();
    boss->visible = true;
    auto player = Player::players.front();
    const auto live = [this] {
        std::vector<std::shared_ptr<LessonPrompt>> out;
        for (const auto& p : all<LessonPrompt>()) {
            if (p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) out.push_back(p);
        }
        return out;
    };

    // The rule stands over the shell as the fight begins, before any blow.
    auto opening = live();
    ASSERT_EQ(opening.size(), 1u);
    opening[0]->update();
    EXPECT_EQ(opening[0]->caption(), "The shell is hard. When the yolk leaps out strike the open socket");

    EXPECT_FALSE(boss->hit(1, 0, player));
    auto shown = live();
    ASSERT_EQ(shown.size(), 1u) << "the opening words give way to the shell's";
    shown[0]->update();
    EXPECT_EQ(shown[0]->caption(), "The shell shrugs off blows. Wait for the yolk to leap out");
    // Words alone: no key under them, as no key does anything about it.
    ASSERT_TRUE(shown[0]->controlinstruction);
    EXPECT_FALSE(shown[0]->controlinstruction->visible);
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_EQ(live().size(), 1u) << "a second blow does not say it again";
    for (int i = 0; i <= Boss_pirate::SHELL_HINT_FRAMES; ++i) boss->update();
    EXPECT_TRUE(live().empty()) << "the hint goes after a few seconds";

    // The first sortie: the words stand over the open socket.
    boss->position = 3;
    boss->changeState(Sprites::STATE_ATTACK_4);
    for (int i = 0; i < 17; ++i) boss->update();
    ASSERT_TRUE(boss->yolkOut);
    shown = live();
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->update();
    EXPECT_EQ(shown[0]->caption(), "The socket is open! Strike it");
    ASSERT_TRUE(shown[0]->controlinstruction);
    EXPECT_TRUE(shown[0]->controlinstruction->visible) << "the strike key shows under these words";
    Float socketX = 0, socketY = 0;
    BossRules::bonePosition(*boss, "Yolk", socketX, socketY);
    EXPECT_NEAR(shown[0]->controlinstruction->x, socketX, 1);
    // Struck, the socket shuts and the words go.
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_DOUBLE_EQ(boss->hp, Boss_pirate::HEALTH - 1);
    boss->update();
    EXPECT_TRUE(live().empty());

    // The next sortie, and blows on the shell after it, say nothing more.
    boss->changeState(Sprites::STATE_IDLE);
    boss->showYolk();
    EXPECT_FALSE(boss->hit(1, 0, player));
    boss->changeState(Sprites::STATE_ATTACK_4);
    for (int i = 0; i < 17; ++i) boss->update();
    ASSERT_TRUE(boss->yolkOut);
    EXPECT_TRUE(live().empty());
}

TEST_F(Boss_pirateTest, SauceBubblesWhereTheFountainsAndTheSpraysStreamsWillCrossTheFloor) {
    auto boss = fightingBoss();
    const auto bubbles = [] {
        std::vector<std::shared_ptr<Anim>> found;
        for (const auto& a : all<Anim>())
            if (a->fileName == "sauce0001") found.push_back(a);
        return found;
    };
    boss->changeState(Sprites::STATE_ATTACK_2);
    for (int t = 0; t < Boss_pirate::FOUNTAIN_WARN_FROM; ++t) boss->update();
    EXPECT_TRUE(bubbles().empty());
    boss->update();
    // Three streams go down: straight under the yolk and both diagonals,
    // each crossing the floor (top 720) a yolk's height to the side.
    Float yolkX = 0, yolkY = 0;
    BossRules::bonePosition(*boss, "Yolk", yolkX, yolkY);
    auto first = bubbles();
    ASSERT_EQ(first.size(), 3u);
    const Float reach = 720 - yolkY;
    for (const Float expectX : {yolkX - reach, yolkX, yolkX + reach}) {
        int near = 0;
        for (const auto& b : first) near += std::abs(b->x - expectX) <= 15;
        EXPECT_EQ(near, 1) << "no bubble where a stream lands near " << expectX;
    }
    for (const auto& b : first) EXPECT_NEAR(b->y, 710, 1);
    // They keep bubbling until the sauce flies, and stop then.
    for (int t = Boss_pirate::FOUNTAIN_WARN_FROM + 1; t < 76; ++t) boss->update();
    const size_t warned = bubbles().size();
    EXPECT_GE(warned, 3u * 5);
    for (int t = 76; t < 80; ++t) boss->update();
    EXPECT_FALSE(all<SauceBullet>().empty());
    EXPECT_EQ(bubbles().size(), warned);

    // The spray's one downward stream, on the side the boss faces.
    Sprites::start();
    auto sprayer = fightingBoss();
    sprayer->changeState(Sprites::STATE_ATTACK_3);
    for (int t = 0; t <= Boss_pirate::SPRAY_WARN_FROM; ++t) sprayer->update();
    auto spray = bubbles();
    ASSERT_EQ(spray.size(), 1u);
    EXPECT_LT(spray[0]->x, sprayer->x) << "facing 1 sprays toward smaller x";
}

TEST_F(Boss_pirateTest, BeatenItFlashesThenTipsOverAndSinksBeforeTheClosingScene) {
    auto boss = fightingBoss();
    const Float standing = boss->y;
    boss->hp = 1;
    boss->hideYolk();
    Game::screenFlashAlpha = 0;
    ASSERT_TRUE(boss->hit());
    EXPECT_DOUBLE_EQ(Game::screenFlashAlpha, 0.8);
    EXPECT_GE(Game::screenShake, 10);
    for (Int t = 1; t < Boss_pirate::FALL_FROM; ++t) boss->update();
    EXPECT_DOUBLE_EQ(boss->rotation, 0.01);
    EXPECT_DOUBLE_EQ(boss->y, standing);
    Float lastTilt = 0.01;
    for (Int t = 0; t < Boss_pirate::FALL_FRAMES; ++t) {
        boss->update();
        EXPECT_LE(boss->rotation, lastTilt + 1e-9) << "it only tips further";
        lastTilt = std::min(lastTilt, boss->rotation);
    }
    boss->update();
    EXPECT_NEAR(boss->rotation, -Boss_pirate::FALL_TILT, 1e-9);
    EXPECT_NEAR(boss->y, standing + Boss_pirate::FALL_SINK, 1e-9);
    // Down it stays, for the rest of the level.
    for (int i = 0; i < 300; ++i) boss->update();
    EXPECT_NEAR(boss->rotation, -Boss_pirate::FALL_TILT, 1e-9);
    EXPECT_NEAR(boss->y, standing + Boss_pirate::FALL_SINK, 1e-9);
    EXPECT_EQ(boss->state, Sprites::STATE_DEFEATED);
}

TEST_F(Boss_pirateTest, AFallenBossStaysDownUnderLateBlows) {
    auto boss = fightingBoss();
    boss->hp = 1;
    boss->hideYolk();
    ASSERT_TRUE(boss->hit());
    for (int i = 0; i < 30; ++i) boss->update();
    const Int timer = boss->timer;
    EXPECT_FALSE(boss->hit());
    EXPECT_EQ(boss->state, Sprites::STATE_DEFEATED);
    EXPECT_EQ(boss->timer, timer) << "the fall does not start over";
    EXPECT_DOUBLE_EQ(boss->hp, 0);
}

TEST_F(Boss_pirateTest, WithMoreHealthAYolkOutHitDazesAndTheBombThrowDropsCroissants) {
    addNamedNode("yolkrespawnleft", 3, 8);
    auto boss = fightingBoss();
    boss->hp = boss->totalHp = 10;
    boss->hideYolk();
    EXPECT_FALSE(boss->hit());
    EXPECT_EQ(boss->state, Sprites::STATE_DAZED);
    EXPECT_DOUBLE_EQ(Game::bossHUD->hp, 9);
    // Below 0.6 and 0.4 of full health the bomb throw drops two croissants;
    // the right drop point is missing: traced, that one drops at the boss.
    boss->hp = 3;
    boss->changeState(Sprites::STATE_ATTACK_1);
    for (int i = 0; i < 61; ++i) boss->update();
    auto croissants = all<Boss_pirate_croissant>();
    ASSERT_EQ(croissants.size(), 2u);
    EXPECT_DOUBLE_EQ(croissants[0]->x, 3 * 80 + 40);
    EXPECT_DOUBLE_EQ(croissants[1]->x, boss->x);
    EXPECT_DOUBLE_EQ(croissants[0]->vy, -20);
    EXPECT_TRUE(traced("yolkrespawnright"));
    EXPECT_EQ(all<BombBreakfast>().size(), 1u);
}

TEST_F(Boss_pirateTest, TheCycleRunsItsActionsForTheirLengthsAndTheYolkGoesOut) {
    auto boss = fightingBoss();
    struct Step {
        Int state;
        int frames;  // updates until the next state
    };
    // Each idle wait takes 61 updates: the action starts when the timer read is 60.
    const Step steps[] = {{Sprites::STATE_IDLE, 61},      {Sprites::STATE_ATTACK_1, 130}, {Sprites::STATE_IDLE, 61},
                          {Sprites::STATE_ATTACK_2, 282}, {Sprites::STATE_IDLE, 61},      {Sprites::STATE_ATTACK_3, 172},
                          {Sprites::STATE_IDLE, 61},      {Sprites::STATE_ATTACK_4, 32},  {Sprites::STATE_IDLE, 61},
                          {Sprites::STATE_TAUNT, 180},    {Sprites::STATE_IDLE, 61}};
    for (const Step& s : steps) {
        ASSERT_EQ(boss->state, s.state);
        if (s.state == Sprites::STATE_ATTACK_2) {
            const int bombs = static_cast<int>(all<BombBreakfast>().size());
            EXPECT_EQ(framesUntilChange(*boss), s.frames);
            const int volley = static_cast<int>(all<BombBreakfast>().size()) - bombs;
            EXPECT_TRUE(volley == 3 || volley == 4) << volley;
            continue;
        }
        EXPECT_EQ(framesUntilChange(*boss), s.frames) << "state " << s.state;
    }
    EXPECT_EQ(boss->state, Sprites::STATE_ATTACK_1);
    EXPECT_TRUE(boss->yolkOut);
    EXPECT_EQ(all<Boss_pirate_yolk>().size(), 1u);
    EXPECT_EQ(boss->rig->getSlotAttachment("yolkFace"), "null");
    boss->showYolk();
    boss->update();
    EXPECT_EQ(boss->rig->getSlotAttachment("yolkFace"), "yolkFace");
}

TEST_F(Boss_pirateTest, TheVolleyUsesTheCosineInBothComponentsStartingAtMinusFortyFive) {
    auto boss = fightingBoss();
    boss->animTick = 19;  // the first bomb falls on the first volley frame
    boss->changeState(Sprites::STATE_ATTACK_2);
    boss->timer = 76;
    boss->update();
    auto bombs = all<BombBreakfast>();
    ASSERT_EQ(bombs.size(), 1u);
    const Float c = std::cos(Utils::DEGREES_45);
    EXPECT_NEAR(bombs[0]->vx, -boss->facing * 12 * c, 1e-9);
    EXPECT_NEAR(bombs[0]->vy, -12 * c, 1e-9);
    EXPECT_EQ(bombs[0]->fileName, "breakfastbomb0001");
    // The fountain of the same frame: eight blobs at z 0 from the "Yolk" bone.
    EXPECT_EQ(all<SauceBullet>().size(), 8u);
}

TEST_F(Boss_pirateTest, WithTheYolkOutAtPositionThreeItTauntsAndTheBombThrowFollows) {
    auto boss = fightingBoss();
    boss->hideYolk();
    boss->position = 3;
    EXPECT_EQ(framesUntilChange(*boss), 61);
    EXPECT_EQ(boss->state, Sprites::STATE_TAUNT);
    EXPECT_EQ(boss->position, 0);
}

TEST_F(Boss_pirateTest, TwoPlayersAtTheSameDistanceMakeTheSecondTheTarget) {
    Game::TWO_PLAYERS = true;
    auto boss = fightingBoss();
    auto second = addPlayer(2200);  // 600 to the right, as the first is 600 to the left
    boss->update();
    EXPECT_EQ(boss->target, second);
    EXPECT_EQ(boss->rig->currentAnimation(), "turn_anim(in)");
}

TEST_F(Boss_pirateTest, ADialogueFreezesTheIdleBoss) {
    auto boss = fightingBoss();
    addPlayer(2200);  // behind it: it would turn
    Sprites::player = Player::players.back();
    Conversation::inConversation = true;
    for (int i = 0; i < 200; ++i) boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
    EXPECT_EQ(boss->timer, 0);
    EXPECT_NE(boss->rig->currentAnimation(), "turn_anim(in)");
    Conversation::inConversation = false;
    boss->update();
    EXPECT_EQ(boss->rig->currentAnimation(), "turn_anim(in)");
}

TEST_F(Boss_pirateTest, AFirstFightWaitsFrozenUntilActivatedThenHidesTenFramesAndRises) {
    auto player = addPlayer(200);
    auto boss = addBoss(1600);
    EXPECT_FALSE(boss->visible);
    EXPECT_EQ(Map::screenLockedLeft, 200);
    auto villain = Boss_pirate_mrb::getInstance();
    ASSERT_TRUE(villain);
    EXPECT_DOUBLE_EQ(villain->x, 1200);
    EXPECT_EQ(all<Animationcat>().size(), 3u);
    for (int i = 0; i < 50; ++i) boss->update();
    EXPECT_EQ(boss->state, 0);
    EXPECT_EQ(boss->timer, 0);

    boss->activate();
    EXPECT_EQ(boss->state, Sprites::STATE_OFF);
    EXPECT_EQ(boss->timer, 110);
    EXPECT_EQ(framesUntilChange(*boss), 11);
    EXPECT_EQ(boss->state, Sprites::STATE_ON);
    boss->update();
    EXPECT_TRUE(boss->visible);
    // The first fight's intro ends waiting for the villain's scene.
    EXPECT_EQ(framesUntilChange(*boss), 460);
    EXPECT_EQ(boss->state, Sprites::STATE_AWAIT_COMBAT);
    for (int i = 0; i < 50; ++i) boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_AWAIT_COMBAT);
    (void)player;
}

TEST_F(Boss_pirateTest, ALaterFightLaysTheVillainDownShutsTheDoorsAndBeginsByItself) {
    Quests::LEVEL_PORT_BOSS = 1;
    auto player = addPlayer(200);
    auto door = std::make_shared<Door>();
    Sprites::add(door, true, false, 5 * 80 + 40, 9 * 80, 0);
    (*door->properties)["startClosed[b]"] = "false";
    door->start();
    auto node = addNamedNode("closedoors", 1, 1);
    node->linkages.push_back(door);
    auto boss = addBoss(1600);
    EXPECT_EQ(Map::screenLockedLeft, 1380);
    auto villain = Boss_pirate_mrb::getInstance();
    ASSERT_TRUE(villain);
    EXPECT_EQ(villain->state, 6);
    EXPECT_EQ(villain->rig->currentAnimation(), "knockedout");
    EXPECT_LT(villain->layer, 5) << "drawn behind the players who fight over him";
    EXPECT_EQ(all<Animationcat>().size(), 0u);
    EXPECT_NE(door->state, Sprites::STATE_OFF);  // told to close
    EXPECT_EQ(framesUntilChange(*boss), 11);
    // The intro holds the player in a row left of the boss, then the fight begins.
    EXPECT_EQ(framesUntilChange(*boss), 461);
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(player->x, 1600 - 560);
    EXPECT_EQ(player->state, Sprites::STATE_IDLE);
    EXPECT_TRUE(Game::bossHUD);
}

TEST_F(Boss_pirateTest, ARetryAfterADeathSkipsTheVillainsSceneUntilThePlaceIsLeft) {
    // The first fight's scene ends by beginning the fight: from then on a
    // restart in place goes straight to the fight.
    auto player = addPlayer(200);
    auto first = addBoss(1600);
    EXPECT_FALSE(Boss_pirate::openingSeen);
    first->beginCombat();
    EXPECT_TRUE(Boss_pirate::openingSeen);
    first->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    Game::bossHUD = nullptr;

    // The restart: still a first fight by the quest values, which stay as saved.
    auto boss = addBoss(1600);
    EXPECT_EQ(Quests::LEVEL_PORT_BOSS, -1);
    EXPECT_TRUE(boss->quickStart);
    EXPECT_TRUE(boss->activated);
    EXPECT_EQ(Map::screenLockedLeft, 1380);
    auto villain = Boss_pirate_mrb::getInstance();
    ASSERT_TRUE(villain);
    EXPECT_EQ(villain->state, 6) << "the villain lies knocked out and waits for the boss's fall";
    EXPECT_EQ(villain->rig->currentAnimation(), "knockedout");
    EXPECT_FALSE(villain->cat1);
    EXPECT_FALSE(villain->stand);
    EXPECT_EQ(framesUntilChange(*boss), 11);
    EXPECT_EQ(boss->state, Sprites::STATE_ON);
    EXPECT_EQ(Game::letterBoxTimer, Boss_pirate::QUICK_INTRO);
    // About a second of the boss's rise, with the player set down facing it,
    // and the fight is on; while no player is back in yet, the rise waits.
    const auto players = Player::players;
    Player::players.clear();
    for (int i = 0; i <= Boss_pirate::QUICK_INTRO + 30; ++i) boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_ON);
    Player::players = players;
    EXPECT_EQ(framesUntilChange(*boss), 1);
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(player->x, 1600 - 560);
    EXPECT_EQ(player->state, Sprites::STATE_IDLE);
    EXPECT_TRUE(Game::bossHUD);
    // The fall of a retried fight is the first win: it is recorded as such.
    boss->hideYolk();
    boss->hp = 1;
    EXPECT_TRUE(boss->hit());
    boss->update();
    EXPECT_EQ(Quests::LEVEL_PORT_BOSS, 1);

    // Leaving the place forgets the scene: the next visit plays it in full.
    LevelStatics::resetAll();
    EXPECT_FALSE(Boss_pirate::openingSeen);
    Quests::LEVEL_PORT_BOSS = 0;
    auto visit = addBoss(1600);
    EXPECT_FALSE(visit->quickStart);
    EXPECT_FALSE(visit->activated);
    EXPECT_EQ(Map::screenLockedLeft, 200);
}

TEST_F(Boss_pirateTest, MissingNamedNodesAreTracedAndFireNothing) {
    Quests::LEVEL_PORT_BOSS = 1;
    addPlayer(200);
    auto boss = addBoss(1600);
    boss->beginCombat();
    EXPECT_TRUE(traced("closedoors"));
    EXPECT_TRUE(traced("platforms"));
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
}

}  // namespace
