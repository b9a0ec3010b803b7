// The tree boss place from the world map: the five rubies given to the ruby
// box one press at a time, the villain's talk and his bomb that wakes the
// tree, the fight through the tree's cycle to its twentieth blow, and the
// cage scene that leaves for the escape. By key input alone, reading where
// the boss, its attacks and the box are to choose each press.
#include <cmath>
#include <memory>
#include <string>

#include "app/Game.h"
#include "bosses/Boss_treevale.h"
#include "bosses/Boss_treevale_fist.h"
#include "bosses/Boss_treevale_mum.h"
#include "bosses/Boss_treevale_root.h"
#include "bosses/Boss_treevale_treeling.h"
#include "bosses/RubyBox.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "world/Sprites.h"

namespace {

constexpr Int PLACE_TREE_BOSS = 922;
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int RUBIES = 5;
// The tree's blows to fall.
constexpr Int BOSS_HP = 20;
// Frames the fight may take: six turns of the tree's cycle.
constexpr Int FIGHT_LIMIT = 6 * 1210;
// Where the player waits out the tree's attacks: this far left of it.
constexpr Float WAIT_OFF = 140;
// A fist this many frames before it stops following is watched; the player
// keeps this far from it sideways.
constexpr Int FIST_WARNING = 5;
constexpr Float FIST_CLEAR = 160;
// A root running at the player this near is jumped; one this near is
// waited for on the spot, frame by frame, so the jump is not missed.
constexpr Float ROOT_JUMP = 135;
constexpr Float ROOT_WATCH = 320;
// Frames after the jump's key is let go before it goes down again for the
// copter, near the top of the jump.
constexpr Int COPTER_AFTER = 14;
// The root counts as passed once this far beyond the player.
constexpr Float ROOT_PASSED = 80;
// A treeling this near is cut down first, even while the tree lies open.
constexpr Float TREELING_CLOSE = 120;

// Slot 0 of a player who has read the ransom note in Treevale (the tree
// boss place shown on the map) and carries the five rubies of the forest's
// level sets, standing on the world map just south of Treevale.
const std::string RANSOM_NOTE_READ =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,QUEST_ARENAS,1,"
    "QUEST_TREEVALE,2,LEVEL_TREEVALE_BOSS,0,QUEST_TREEVALE_RUBY_BOX,0,CURRENT_RUBIES,5,QUEST_RUBIES,5,"
    "MAP_LOCATION_X,6120,MAP_LOCATION_Y,1000,PLAYER_GOLD,28,PLAYER_HP,5,PLAYER_HP_TOTAL,5,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,4,PLAYER_LEVEL_STRENGTH,5,PLAYER_LEVEL_ROCK,0,";

std::shared_ptr<Player> player() {
    return PlayerSteps::player();
}

using TreeBossRoad = PlayTest;

}  // namespace

TEST_F(TreeBossRoad, RubiesGivenTheTreeFelledAndTheCageScene) {
    PlayerSteps steps{play};
    play.writeUserFile("saves/save0.xml", RANSOM_NOTE_READ);
    startAtTitle();
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    ASSERT_TRUE(steps.enterMapLocation("treevale_boss", PLACE_TREE_BOSS, 30 * SECONDS));

    // The tree sleeps behind its box; the rubies go in one press of the
    // left face button each, standing by the box.
    auto box = RubyBox::getInstance();
    ASSERT_NE(box, nullptr) << PlayDriver::where();
    auto boss = Boss_treevale::getInstance();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->activated);
    const Int giveStart = play.frameCount();
    while (Quests::QUEST_TREEVALE_RUBY_BOX < RUBIES && play.frameCount() - giveStart < 60 * SECONDS) {
        if (std::abs(box->x - player()->x) > 100) {
            steps.walkToward(box->x, 100);
        } else if (box->state == Sprites::STATE_IDLE && box->controlinstruction) {
            const Int before = Quests::QUEST_TREEVALE_RUBY_BOX;
            play.press(PlayerSteps::SWORD);
            EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, before + 1) << "one ruby per press";
        } else {
            play.frames(PlayerSteps::STRIDE);
        }
    }
    ASSERT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, RUBIES) << PlayDriver::where();
    EXPECT_EQ(Quests::CURRENT_RUBIES, 0);

    // The villain flies in and talks; his bomb wakes the tree.
    ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 20 * SECONDS, "the villain's talk"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the villain's talk"));
    ASSERT_TRUE(play.until([&] { return boss->activated; }, 20 * SECONDS, "the tree woken by the bomb"));
    ASSERT_TRUE(
        play.until([] { return Game::bossHUD != nullptr; }, 20 * SECONDS, "the tree's intro and its bar"));

    // The fight: out of reach of the fists and roots while the tree
    // attacks, treelings that come near cut down; in at the tree while it
    // lies open.
    const Int fightStart = play.frameCount();
    while (boss->state != Sprites::STATE_DEFEATED && play.frameCount() - fightStart < FIGHT_LIMIT &&
           !play.exited() && player()) {
        auto p = player();
        // A fist that has stopped following and is about to fall, and a
        // root running at the player, are the threats to step out of.
        std::shared_ptr<GameObject> fist, root, rootComing;
        for (const auto& object : Sprites::sprite) {
            if (!object || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            if (std::dynamic_pointer_cast<Boss_treevale_fist>(object)) {
                const bool falling = object->state == Sprites::STATE_ON ||
                                     (object->state == Sprites::STATE_IDLE &&
                                      object->timer > Boss_treevale_fist::FOLLOW_FRAMES - FIST_WARNING);
                if (falling && std::abs(object->x - p->x) < FIST_CLEAR) fist = object;
            } else if (std::dynamic_pointer_cast<Boss_treevale_root>(object)) {
                const Float ahead = (p->x - object->x) * object->facing;
                const bool running =
                    object->state == Sprites::STATE_ON || object->state == Sprites::STATE_IDLE;
                if (running && ahead > 0 && ahead < ROOT_JUMP) root = object;
                if (running && ahead > 0 && ahead < ROOT_WATCH) rootComing = object;
            }
        }
        auto treeling = PlayerSteps::nearest<Boss_treevale_treeling>();
        if (root) {
            // Over it, stepping away from a falling fist at the same time.
            // A jump, then the key again for the copter's slow fall, held
            // until the root has run on past.
            play.press(PlayerSteps::JUMP, 10);
            play.frames(COPTER_AFTER);
            play.keyDown(PlayerSteps::JUMP);
            play.until(
                [&] {
                    return (p->x - root->x) * root->facing < -ROOT_PASSED ||
                           root->state == Sprites::STATE_OFF;
                },
                2 * SECONDS, "over the root");
            play.keyUp(PlayerSteps::JUMP);
        } else if (fist) {
            // Away from it in short steps while a root comes, so the root's
            // jump is not missed.
            const Int away = fist->x <= p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
            play.press(away, rootComing ? PlayDriver::MIN_HOLD : PlayerSteps::STRIDE);
        } else if (rootComing) {
            play.frames(1);
        } else if (treeling && std::abs(treeling->x - p->x) < TREELING_CLOSE) {
            steps.strike(treeling);
        } else if (boss->state == Sprites::STATE_VULNERABLE) {
            steps.strike(boss, 90);
        } else if (treeling && std::abs(treeling->x - p->x) < 200) {
            steps.strike(treeling);
        } else if (std::abs(p->x - (boss->x - WAIT_OFF)) > 40) {
            steps.walkToward(boss->x - WAIT_OFF, 40);
        } else {
            steps.face(boss->x);
            play.frames(2);
        }
    }
    // Blows land only while it lies open, one point each.
    ASSERT_LT(boss->hp, BOSS_HP) << "no blow landed; " << PlayDriver::where();
    ASSERT_EQ(boss->state, Sprites::STATE_DEFEATED)
        << "the tree has " << boss->hp << " of " << BOSS_HP << " left; " << PlayDriver::where();
    EXPECT_EQ(boss->hp, 0);

    // The cage drops; walking up to it starts the scene, which ends by
    // leaving for the escape.
    ASSERT_TRUE(play.until([] { return PlayerSteps::nearest<Boss_treevale_mum>() != nullptr; }, 10 * SECONDS, "the cage"));
    auto cage = PlayerSteps::nearest<Boss_treevale_mum>();
    ASSERT_TRUE(
        play.until([&] { return cage->state != Sprites::STATE_IDLE; }, 10 * SECONDS, "the cage landed"));
    const Int walkStart = play.frameCount();
    while (cage->state == Sprites::STATE_ON && play.frameCount() - walkStart < 20 * SECONDS) {
        steps.walkToward(cage->x, 60);
    }
    ASSERT_NE(cage->state, Sprites::STATE_ON) << "the cage scene did not start; " << PlayDriver::where();
    ASSERT_TRUE(play.until([] { return PlayerSteps::standing(Boss_treevale_mum::ESCAPE_PLACE); },
                           40 * SECONDS, "the escape place"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE_RUBY_BOX"), RUBIES);
    EXPECT_EQ(PlayDriver::quest("CURRENT_RUBIES"), 0);
}
