// The campaign chain's link of the old harbour (the pirate coast's last),
// from the save the coast's sets left (kept as "harbour-road": 2-5 done, its
// last talk showed the old harbour): the harbour boss place from the world
// map, the walk in past the open doors to the villain on his stand, his
// scene (the doors shut, the breakfast pirate rises and knocks him off his
// stand), the fight, one blow landing each time the pirate pushes its yolk
// out until the third fells it, and the closing dialogue that leaves for the world map with
// the harbours open and the robot head open; the save the game wrote then
// is kept as "harbour-boss", where the wastes' link begins. By key input
// alone, reading where the boss, its bombs and its sauce are to choose each
// press.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "bosses/BombBreakfast.h"
#include "bosses/BossHUD.h"
#include "bosses/Boss_pirate.h"
#include "bosses/Boss_pirate_mrb.h"
#include "bosses/Boss_pirate_yolk.h"
#include "bosses/SauceBullet.h"
#include "levelobjects/Door.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignLink.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapLocation.h"
#include "worldmap/Mapport.h"

namespace play_harbour_boss_road_test {

namespace {

constexpr Int PLACE_HARBOUR_BOSS = 923;
constexpr Int SECONDS = PlayDriver::FPS;
// Frames the fight may take: three turns of the pirate's cycle.
constexpr Int FIGHT_LIMIT = 3 * 1200;
// Where the player waits out the pirate's attacks: this far left of it, out
// of the sauce that the fountain and the spray send down beside it.
constexpr Float WAIT_OFF = 480;
constexpr Float SAUCE_CLEAR = 340;
// How far ahead the bombs' flights and the sauce's courses are followed.
constexpr Int BOMB_HORIZON = BombBreakfast::FUSE + 2;
constexpr Int SAUCE_HORIZON = 20;
// The margins kept from a low bomb, from a bomb's blast and from sauce.
constexpr Float BOMB_CLEAR = 90;
constexpr Float BLAST_CLEAR = 170;
constexpr Float SAUCE_MARGIN = 25;
// While the yolk is out: a danger this many frames off sends the player
// back out of the way; the yolk this near is struck away.
constexpr Int DANGER_SOON = 30;
constexpr Float YOLK_CLOSE = 150;
// The arena's floor runs between the shut doors and the right wall.
constexpr Float WALL_LEFT = 1440;
constexpr Float WALL_RIGHT = 3280;
constexpr Float GRAVITY = 0.6;
constexpr Float BOUNCE = 15;

template <class T>
std::vector<std::shared_ptr<T>> live() {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : Sprites::sprite) {
        auto one = std::dynamic_pointer_cast<T>(object);
        if (one && one->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) found.push_back(one);
    }
    return found;
}

// The first frame from now in which a player standing on the floor at x
// would be touched by a bomb or caught in its blast, or by sauce; the
// largest Int when none is coming. Bombs are followed on their arcs and
// bounces (walls turn them); sauce flies straight.
Int firstDanger(Float x, Float floorY, Float playerHeight) {
    Int first = std::numeric_limits<Int>::max();
    for (const auto& bomb : live<BombBreakfast>()) {
        Float bx = bomb->x, by = bomb->y, vx = bomb->vx, vy = bomb->vy;
        for (Int k = 0; k < std::min<Int>(bomb->timer + 1, BOMB_HORIZON) && k < first; ++k) {
            vy += GRAVITY;
            bx += vx;
            by += vy;
            if (by > floorY - bomb->height / 2 && vy > 0) {
                by = floorY - bomb->height / 2;
                vy = -BOUNCE;
            }
            if ((bx < WALL_LEFT && vx < 0) || (bx > WALL_RIGHT && vx > 0)) vx *= -0.9;
            const bool low = by > floorY - playerHeight - BOMB_CLEAR;
            if (low && std::abs(bx - x) < BOMB_CLEAR) first = k;
            if (k == bomb->timer - 1 && std::abs(bx - x) < BLAST_CLEAR) first = std::min(first, k);
        }
    }
    for (const auto& sauce : live<SauceBullet>()) {
        for (Int k = 0; k < SAUCE_HORIZON && k < first; ++k) {
            const Float sx = sauce->x + sauce->vx * k, sy = sauce->y + sauce->vy * k;
            if (std::abs(sx - x) < 15 + SAUCE_MARGIN && sy > floorY - playerHeight - SAUCE_MARGIN &&
                sy < floorY + SAUCE_MARGIN)
                first = k;
        }
    }
    return first;
}

using HarbourBossRoad = CampaignLink;

}  // namespace

TEST_P(HarbourBossRoad, ThePirateBeatenThroughTheClosingTalkToTheWorldMap) {
    continueFrom("harbour-road");
    if (HasFatalFailure()) return;
    entering("the old harbour");
    // The harbours are shut until the pirate is beaten.
    EXPECT_EQ(PlayDriver::quest("PORTS"), -1);
    EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), 0) << "shown on the map, not yet beaten";
    EXPECT_EQ(PlayDriver::quest("LEVEL_ROBOTHEAD"), -1) << "the robot head waits for the pirate's fall";
    ASSERT_FALSE(Mapport::mapports.empty());
    for (const auto& harbour : Mapport::mapports) EXPECT_FALSE(harbour->active);
    ASSERT_TRUE(steps.enterMapLocation("port_boss", PLACE_HARBOUR_BOSS, 40 * SECONDS));

    // In past the open doors to the villain on his stand; his talk starts
    // when the player comes near.
    auto villain = Boss_pirate_mrb::getInstance();
    ASSERT_NE(villain, nullptr) << PlayDriver::where();
    auto boss = Boss_pirate::getInstance();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->activated);
    const Int walkStart = play.frameCount();
    while (!Conversation::inConversation && play.frameCount() - walkStart < 30 * SECONDS) {
        steps.walkToward(villain->x, 100);
    }
    ASSERT_TRUE(Conversation::inConversation) << "the villain did not speak; " << PlayDriver::where();

    // His scene: three talks, the pirate's rise and its blow at him; the
    // fight begins with the boss's bar.
    const Int sceneStart = play.frameCount();
    while (!Game::bossHUD && play.frameCount() - sceneStart < 90 * SECONDS && !play.exited()) {
        if (Conversation::inConversation) {
            play.press(PlayerSteps::TALK);
            play.frames(4);
        } else {
            play.frames(2);
        }
    }
    ASSERT_NE(Game::bossHUD, nullptr) << "the fight did not begin; villain step " << villain->state
                                      << ", boss state " << boss->state << "; " << PlayDriver::where();
    EXPECT_TRUE(boss->activated);
    // His cats have fled through the flap in the right wall, out of sight.
    EXPECT_TRUE(!villain->cat1 && !villain->cat2 && !villain->cat3) << "a cat is still about";
    // The doors have shut behind the player: the fight is in the arena.
    const auto doors = live<Door>();
    ASSERT_FALSE(doors.empty());
    for (const auto& door : doors) {
        EXPECT_EQ(door->state, Sprites::STATE_ON) << "a door stands open";
        EXPECT_LT(door->x, PlayerSteps::player()->x);
    }

    // The yolk sits in its socket until the pirate pushes it out.
    ASSERT_NE(boss->rig, nullptr);
    EXPECT_EQ(boss->rig->getSlotAttachment("yolk"), "yolk");
    bool yolkSeenOut = false;

    // The fight: out of the bombs' way and the sauce's while the pirate
    // attacks; in at it with the sword once its yolk is out.
    const Int fightStart = play.frameCount();
    while (boss->state != Sprites::STATE_DEFEATED && play.frameCount() - fightStart < FIGHT_LIMIT &&
           !play.exited() && PlayerSteps::player()) {
        auto p = PlayerSteps::player();
        const Float floorY = p->y;
        if (boss->yolkOut && !yolkSeenOut) {
            // Out, the yolk leaves the pirate's body showing its dark socket:
            // the sign that it can be struck.
            yolkSeenOut = true;
            EXPECT_EQ(boss->rig->getSlotAttachment("yolk"), "null");
            EXPECT_EQ(boss->rig->getSlotAttachment("yolkHole"), "yolkHole");
            EXPECT_FALSE(live<Boss_pirate_yolk>().empty()) << "no yolk walks the arena";
        }
        if (boss->yolkOut) {
            // The yolk runs at the player and swings; one that comes close
            // is struck away first. The pirate itself is struck unless a
            // bomb or sauce is about to arrive.
            std::shared_ptr<Boss_pirate_yolk> yolk;
            for (const auto& one : live<Boss_pirate_yolk>()) {
                if (one->canBeHit && std::abs(one->x - p->x) < YOLK_CLOSE) yolk = one;
            }
            if (yolk && std::abs(yolk->x - p->x) < std::abs(boss->x - p->x)) {
                steps.strike(yolk);
                continue;
            }
            if (firstDanger(p->x, floorY, p->height) > DANGER_SOON) {
                steps.strike(boss, 90);
                continue;
            }
        }
        // The safest standing place within the arena, out of the sauce by
        // the boss, nearest the waiting place.
        Float best = p->x;
        Int bestDanger = -1;
        Float bestOff = 0;
        for (Float cx = WALL_LEFT + 40; cx <= boss->x - SAUCE_CLEAR; cx += 20) {
            const Int danger = firstDanger(cx, floorY, p->height);
            const Float off = std::abs(cx - (boss->x - WAIT_OFF));
            if (danger > bestDanger || (danger == bestDanger && off < bestOff)) {
                best = cx;
                bestDanger = danger;
                bestOff = off;
            }
        }
        if (std::abs(best - p->x) > 30) {
            play.press(best > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT, PlayDriver::MIN_HOLD);
        } else {
            steps.face(boss->x);
            play.frames(2);
        }
    }
    play.releaseAll();
    ASSERT_EQ(boss->state, Sprites::STATE_DEFEATED) << "the pirate still stands; " << PlayDriver::where();
    EXPECT_TRUE(yolkSeenOut);
    // The blow shows on the bar, told empty as it slides away.
    ASSERT_NE(Game::bossHUD, nullptr);
    EXPECT_EQ(Game::bossHUD->hp, 0);
    // Its fall opens the harbours and the robot head the guide runs to; its
    // first frame down records the win: the first frame past the hit-stop
    // of the blow that felled it.
    EXPECT_EQ(PlayDriver::quest("PORTS"), 0);
    EXPECT_EQ(PlayDriver::quest("LEVEL_ROBOTHEAD"), 0);
    play.frames(std::max<Int>(1, Game::sleep));
    EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), 1);

    // The villain wakes and the closing talk ends by leaving for the world map.
    ASSERT_TRUE(play.until([] { return Conversation::inConversation; }, 20 * SECONDS, "the closing talk"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the closing talk"));
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map"));
    EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), 1);
    EXPECT_EQ(PlayDriver::quest("PORTS"), 0);
    // The values are in the save the level left behind.
    EXPECT_EQ(Quests::savedValue(Quests::CURRENT_SAVE, "LEVEL_PORT_BOSS"), 1);
    EXPECT_EQ(Quests::savedValue(Quests::CURRENT_SAVE, "PORTS"), 0);
    // The map is built anew, its harbours open, and the robot head stands
    // open (the one place the guide leaves without a lock).
    ASSERT_FALSE(Mapport::mapports.empty());
    for (const auto& harbour : Mapport::mapports) EXPECT_TRUE(harbour->active);
    play.frames(2);
    auto robothead = MapLocation::getLocationByName("robothead");
    ASSERT_NE(robothead, nullptr);
    EXPECT_EQ(robothead->lock, nullptr);
    // The save the closing talk's leaving wrote: where the wastes begin.
    endAs("harbour-boss");
}

INSTANTIATE_TEST_SUITE_P(Seeds, HarbourBossRoad, ::testing::Values(1, 2, 3), CampaignLink::seedName);

// A player who falls in the fight is not made to sit through the villain's
// scene again: the restart sets the player down in the arena and the fight
// is on in about a second, with no talk; the quest values stay as they were.
using HarbourBossRetry = CampaignLink;

TEST_P(HarbourBossRetry, AfterADeathTheFightBeginsAgainWithoutTheScene) {
    continueFrom("harbour-road");
    if (HasFatalFailure()) return;
    entering("the old harbour");
    ASSERT_TRUE(steps.enterMapLocation("port_boss", PLACE_HARBOUR_BOSS, 40 * SECONDS));
    auto villain = Boss_pirate_mrb::getInstance();
    ASSERT_NE(villain, nullptr);
    const Int walkStart = play.frameCount();
    while (!Conversation::inConversation && play.frameCount() - walkStart < 30 * SECONDS) {
        steps.walkToward(villain->x, 100);
    }
    // The first time, the whole scene: its talk boxes counted.
    Int talks = 0;
    bool talking = false;
    const Int sceneStart = play.frameCount();
    while (!Game::bossHUD && play.frameCount() - sceneStart < 90 * SECONDS && !play.exited()) {
        if (Conversation::inConversation && !talking) ++talks;
        talking = Conversation::inConversation;
        if (talking) {
            play.press(PlayerSteps::TALK);
            play.frames(4);
        } else {
            play.frames(2);
        }
    }
    ASSERT_NE(Game::bossHUD, nullptr) << PlayDriver::where();
    EXPECT_GE(talks, 3) << "the villain's three talks";
    const Int firstScene = play.frameCount() - walkStart;

    // The player stands by the pirate and lets its bombs and sauce fall.
    auto boss = Boss_pirate::getInstance();
    const Int fightStart = play.frameCount();
    while (Game::resetTimer == 0 && play.frameCount() - fightStart < 240 * SECONDS && !play.exited()) {
        auto p = PlayerSteps::player();
        if (p && std::abs(p->x - (boss->x - 200)) > 40) {
            steps.walkToward(boss->x - 200, 40);
        } else {
            play.frames(4);
        }
    }
    ASSERT_GT(Game::resetTimer, 0) << "the player did not fall; " << PlayDriver::where();
    ASSERT_TRUE(play.until([] { return Game::resetTimer == 0; }, 10 * SECONDS, "the restart"));

    // The restart: the same place, still a first fight by the quest values.
    EXPECT_EQ(PlayDriver::quest("LEVEL_PORT_BOSS"), 0);
    auto again = Boss_pirate::getInstance();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, boss) << "the level was not restarted";
    EXPECT_TRUE(again->quickStart);
    const Int restart = play.frameCount();
    bool talked = false;
    ASSERT_TRUE(play.until(
        [&] {
            talked = talked || Conversation::inConversation;
            return Game::bossHUD != nullptr;
        },
        5 * SECONDS, "the fight again"));
    EXPECT_FALSE(talked) << "a talk played again";
    const Int retry = play.frameCount() - restart;
    EXPECT_LE(retry, 2 * SECONDS) << "the first scene took " << firstScene << " frames";
    // Set down in the arena, past the shut doors, facing the pirate.
    auto p = PlayerSteps::player();
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->x, WALL_LEFT);
    EXPECT_LT(p->x, again->x);
    EXPECT_EQ(again->state, Sprites::STATE_IDLE);
    auto knockedOut = Boss_pirate_mrb::getInstance();
    ASSERT_NE(knockedOut, nullptr);
    EXPECT_EQ(knockedOut->state, 6) << "the villain lies knocked out, waiting for the pirate's fall";
}

INSTANTIATE_TEST_SUITE_P(Seeds, HarbourBossRetry, ::testing::Values(1), CampaignLink::seedName);

}  // namespace play_harbour_boss_road_test
