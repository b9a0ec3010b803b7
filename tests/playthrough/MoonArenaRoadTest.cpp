// The campaign's last fight, the chain's last link: from the save the moon's
// last set kept ("the-last-road"), a game continued on the moon's world map
// (where it was saved) with the moon's road walked and Crablantis's arena
// won; the moon's arena town, its circle, the arena's three rounds; past
// the door the last round opens, the talk that ends the story (the villain
// and the players' dad found in the back room), its quest
// banner, and home to the main world map by the lighthouse, where the
// title's Continue opens the game again. By key input alone.
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/ArenaEntrance.h"
#include "bosses/Arena_Director.h"
#include "effects/ControlInstruction.h"
#include "enemies/PathNode.h"
#include "enemies/ranged/BlueGhostSpawn.h"
#include "items/Coin.h"
#include "items/Exp.h"
#include "items/Inventory.h"
#include "items/Loot.h"
#include "items/PlayerProfile.h"
#include "levelobjects/Door.h"
#include "levelobjects/LessonPrompt.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignLink.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "setpieces/QuestCondition.h"
#include "ui/PlaceName.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace play_moon_arena_road_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int MAIN_MAP = 900;
constexpr Int MOON_MAP = 935;
constexpr Int MOON_ARENA_TOWN = 920;
constexpr Int MOON_ARENA = 932;
constexpr Int GHOST_TOWN = 919;
constexpr Int MOON_SHOP = 918;
// The arena's rounds are fought with small potions drunk below this health.
constexpr Float DRINK_BELOW = 6;
// The most small potions the bag holds.
constexpr Int SMALL_POTIONS = 5;
// The main map's start, by the lighthouse: the token's place at home.
constexpr Float HOME_X = 5160, HOME_Z = 2680;

bool onMap(Int place) { return PlayerSteps::onAnyWorldMap() && Map::place == place; }

using MoonArenaLink = CampaignLink;

// Before the arena's three rounds, as a player who has the coins does: the
// ghost town's shop up its top edge, small potions bought while the coins
// last (the bag holds five), and back out to the moon's world map.
void potionsForTheArena(PlayDriver& play, PlayerSteps& steps) {
    ASSERT_TRUE(steps.enterMapLocation("ghosttown", GHOST_TOWN, 90 * SECONDS));
    ASSERT_TRUE(steps.stockUp(GHOST_TOWN, MOON_SHOP, Inventory::ITEM_POTION_HEALTH_SMALL, SMALL_POTIONS));
    EXPECT_GE(PlayerSteps::carried(Inventory::ITEM_POTION_HEALTH_SMALL), 3) << "the moon's coins buy a few";
    auto p = PlayerSteps::player();
    ASSERT_TRUE(steps.walkOutOf(GHOST_TOWN, p->x - 4000, p->z, "out of the ghost town's left edge"));
    ASSERT_TRUE(play.until(PlayerSteps::onAnyWorldMap, 30 * SECONDS, "the moon's world map"));
}

// From the world map where the game was continued, with the moon's road
// walked: the whale nearest the token to the moon (unless continued there),
// the arena town, the three rounds, the story's end
// past the door and home, left to the title and continued home again.
void theLastFight(PlayDriver& play, PlayerSteps& steps) {
    ASSERT_TRUE(play.until(PlayerSteps::onAnyWorldMap, 30 * SECONDS, "a world map"));
    ASSERT_TRUE(steps.byWhaleToTheMoon());
    potionsForTheArena(play, steps);
    if (::testing::Test::HasFatalFailure()) return;

    // The arena town; the road walked, the circle is there.
    ASSERT_TRUE(steps.enterMapLocation("moon_arena", MOON_ARENA_TOWN, 90 * SECONDS));
    ASSERT_TRUE(play.until([] { return PlayerSteps::nearest<ArenaEntrance>() != nullptr; }, 5 * SECONDS,
                           "the arena's circle"));
    auto circle = PlayerSteps::nearest<ArenaEntrance>();
    ASSERT_TRUE(circle->open()) << "the circle is shut with the moon's road walked";
    EXPECT_FALSE(Conversation::inConversation) << "the sign speaks only while the road is not walked";
    ASSERT_TRUE(steps.walkTo(circle->x, circle->z - 40, 30, 20 * SECONDS, "the arena's circle"));
    play.press(PlayerSteps::SWORD);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(MOON_ARENA) && PlayerSteps::player(); }, 30 * SECONDS,
                           "the moon's arena"));

    // Three rounds: the nearest foe fought, the last round's chest opened.
    auto director = PlayerSteps::nearest<Arena_Director>();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(director->rounds.size(), 3u);
    const Int fightStart = play.frameCount();
    while (play.frameCount() - fightStart < 300 * SECONDS && !play.exited() && PlayDriver::inPlace(MOON_ARENA) &&
           !director->lost) {
        if (!steps.arenaMove(director, DRINK_BELOW, true)) break;
    }
    ASSERT_TRUE(director->end) << "round " << director->currentRound + 1 << " not won"
                               << (director->lost ? " (lost)" : "") << "; " << PlayDriver::where();
    std::printf("moon arena: won in %.0f s of play\n", (play.frameCount() - fightStart) / double(SECONDS));
    EXPECT_FALSE(Conversation::inConversation) << "the story's end waits past the door";
    EXPECT_EQ(PlayDriver::quest("LEVEL_MOON_ARENA"), 0);

    // Through the opened door: the story's end.
    const Int walkStart = play.frameCount();
    while (!Conversation::inConversation && play.frameCount() - walkStart < 20 * SECONDS && !play.exited())
        steps.walkToward(Map::columnToX(Map::columns), 0);
    ASSERT_TRUE(Conversation::inConversation) << "no talk past the door; " << PlayDriver::where();
    EXPECT_TRUE(PlayDriver::inPlace(MOON_ARENA)) << "the talk comes before the way out";
    // The closing scene: the villain and the players' dad, found in the back
    // room, speak in it beside the players and the ghost's voice.
    {
        auto villain = NPC::getNPCByName("mrb");
        auto dad = NPC::getNPCByName("dad");
        ASSERT_NE(villain, nullptr) << "no villain past the door";
        ASSERT_NE(dad, nullptr) << "no dad past the door";
        std::set<const GameObject*> speakers;
        for (const auto& who : Conversation::whoSay) speakers.insert(who.get());
        EXPECT_TRUE(speakers.count(villain.get())) << "the villain says nothing";
        EXPECT_TRUE(speakers.count(dad.get())) << "the dad says nothing";
        EXPECT_TRUE(speakers.count(PlayerSteps::player().get())) << "the players say nothing";
        EXPECT_GE(Conversation::whoSay.size(), 6u) << "no scene, a line or two";
    }
    ASSERT_TRUE(steps.talkThrough(60 * SECONDS, "the story's end"));
    EXPECT_NE(Game::questComplete, nullptr) << "no quest banner";
    EXPECT_EQ(PlayDriver::quest("LEVEL_MOON_ARENA"), 1) << "the arena marked finished";

    // The banner plays out in the arena, the way out to the arena town no
    // longer taken; then home.
    const Int bannerStart = play.frameCount();
    while (PlayDriver::inPlace(MOON_ARENA) && play.frameCount() - bannerStart < 20 * SECONDS && !play.exited())
        steps.walkToward(Map::columnToX(Map::columns), 0);
    EXPECT_GE(play.frameCount() - bannerStart, 3 * SECONDS) << "the banner cut short";
    ASSERT_TRUE(play.until([] { return onMap(MAIN_MAP); }, 30 * SECONDS, "home on the main world map"))
        << PlayDriver::where();
    Float x = 0, z = 0;
    ASSERT_TRUE(PlayDriver::mapTokenPosition(x, z));
    EXPECT_NEAR(x, HOME_X, 1);
    EXPECT_NEAR(z, HOME_Z, 1);

    // Left to the title and continued: home again, the story's end kept.
    ASSERT_TRUE(steps.pause());
    ASSERT_TRUE(PlayDriver::mapTokenPosition(x, z));
    ASSERT_TRUE(steps.quitToTitle());
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return onMap(MAIN_MAP); }, 30 * SECONDS, "the main world map, continued"));
    Float cx = 0, cz = 0;
    ASSERT_TRUE(PlayDriver::mapTokenPosition(cx, cz));
    EXPECT_EQ(cx, x);
    EXPECT_EQ(cz, z);
    EXPECT_EQ(PlayDriver::quest("LEVEL_MOON_ARENA"), 1);
}

}  // namespace

// The chain's last link: from the save the moon's last set kept, the same
// road, its end kept as "moon-arena".
TEST_P(MoonArenaLink, TheLastRoundWonAtTheEndOfTheChain) {
    continueFrom("the-last-road");
    if (HasFatalFailure()) return;
    entering("the moon arena");
    theLastFight(play, steps);
    endAs("moon-arena");
}

INSTANTIATE_TEST_SUITE_P(Seeds, MoonArenaLink, ::testing::Values(1, 2, 3), CampaignLink::seedName);

namespace {

// What the arena drops is picked up as in any level: a coin thrown out
// lands on the floor and a player walking over it gains it; an experience
// orb hovers within a jump; the coins the second round shows at the gate
// node are within a jump from the floor. Played by keys in the shipped
// arena, before its first round's foes come in.

class MoonArenaPickups : public PlayTest {
protected:
    std::shared_ptr<Player> player;

    void enterTheArena(Int place = MOON_ARENA) {
        startAtTitle();
        if (HasFatalFailure()) return;
        LevelRunner::openLevel(1, 0, place);
        // The level is the arena's place (the forest's arena reads its
        // scenery as the forest's side-view place).
        ASSERT_TRUE(play.until([place] { return Game::currentLevel == place && !Player::players.empty(); },
                               30 * SECONDS, "the arena"));
        player = Player::players.front();
        ASSERT_TRUE(play.until([this] { return Sprites::onGround(player.get()); }, 3 * SECONDS, "the floor"));
    }

    static Int coins() { return Main::player1->coins; }

    void gateCoinsTaken();

    // Walks toward x, jumping now and then, until `done` or the time runs out.
    bool walkAndJumpTo(Float x, const std::function<bool()>& done, Int limit) {
        for (Int f = 0; f < limit; ++f) {
            if (done()) {
                play.releaseAll();
                return true;
            }
            const Int way = player->x < x - 10 ? KeyCodes::RIGHT : player->x > x + 10 ? KeyCodes::LEFT : 0;
            for (Int key : {KeyCodes::RIGHT, KeyCodes::LEFT})
                if (key != way && play.isDown(key)) play.keyUp(key);
            if (way && !play.isDown(way)) play.keyDown(way);
            const bool jumping = play.isDown(PlayerSteps::JUMP);
            if (f % 40 == 0 && !jumping && Sprites::onGround(player.get())) play.keyDown(PlayerSteps::JUMP);
            if (f % 40 == 25 && jumping) play.keyUp(PlayerSteps::JUMP);
            play.frames(1);
        }
        play.releaseAll();
        return done();
    }
};

TEST_F(MoonArenaPickups, AThrownCoinLandsAndIsGainedByWalkingOverIt) {
    enterTheArena();
    if (HasFatalFailure()) return;
    auto loot = std::make_shared<Loot>(Loot::LOOT_COIN);
    ASSERT_TRUE(Sprites::add(loot, true, true, player->x + 480, player->y - 160, player->z));
    loot->vx = 2;  // away from the player, who waits
    EXPECT_TRUE(play.until([&] { return loot->atRest; }, 6 * SECONDS, "the coin settled"));
    play.frames(SECONDS / 2);
    EXPECT_NEAR(loot->y + loot->height / 2.0, player->y + 1, 2) << "on the floor the player stands on";
    EXPECT_EQ(coins(), 0);
    const Int before = coins();
    const Float at = loot->x;
    play.keyDown(at > player->x ? KeyCodes::RIGHT : KeyCodes::LEFT);
    EXPECT_TRUE(play.until([&] { return coins() > before; }, 4 * SECONDS, "the coin walked over"));
    play.releaseAll();
    EXPECT_EQ(coins(), before + 1);
}

TEST_F(MoonArenaPickups, AnOrbDroppedByAFoeIsTakenWithAJump) {
    enterTheArena();
    if (HasFatalFailure()) return;
    // Where a felled walker's orbs come out: half its height over the floor.
    for (Float dx : {200.0, 400.0}) {
        auto orb = std::make_shared<Exp>();
        ASSERT_TRUE(Sprites::add(orb, true, true, player->x + dx, player->y - 50, player->z));
    }
    play.frames(2 * SECONDS);
    const Int before = PlayerProfile::xp;
    auto orbsLeft = [] {
        for (const auto& object : Sprites::sprite)
            if (std::dynamic_pointer_cast<Exp>(object) && object->state == Sprites::STATE_ACTIVE) return true;
        return false;
    };
    // Under each orb in turn, jumping.
    for (int tries = 0; tries < 2 && orbsLeft(); ++tries) {
        std::shared_ptr<GameObject> next;
        for (const auto& object : Sprites::sprite)
            if (std::dynamic_pointer_cast<Exp>(object) && object->state == Sprites::STATE_ACTIVE) next = object;
        if (!next) break;
        EXPECT_TRUE(walkAndJumpTo(next->x, [&] { return next->state != Sprites::STATE_ACTIVE; }, 6 * SECONDS))
            << "the orb at (" << next->x << ", " << next->y << "), the floor at " << player->y;
    }
    play.frames(SECONDS);
    EXPECT_EQ(PlayerProfile::xp, before + 2);
}

// Shows the coins linked to the arena's gate node, as its script's trigger
// does, and takes each with jumps from the floor under it.
void MoonArenaPickups::gateCoinsTaken() {
    auto gate = PathNode::getNodeByName("gate");
    ASSERT_NE(gate, nullptr);
    std::vector<std::shared_ptr<GameObject>> shown;
    for (const auto& linked : gate->linkages) {
        if (!std::dynamic_pointer_cast<Coin>(linked)) continue;
        linked->linkageTrigger(nullptr);
        shown.push_back(linked);
    }
    ASSERT_EQ(shown.size(), 3u);
    const Int before = coins();
    for (const auto& coin : shown) {
        EXPECT_TRUE(walkAndJumpTo(coin->x, [&] { return coin->state == Sprites::STATE_ABOUT_TO_BE_CLEARED; },
                                  6 * SECONDS))
            << "the coin over column " << Map::xToColumn(coin->x);
    }
    EXPECT_EQ(coins(), before + 3);
}

TEST_F(MoonArenaPickups, TheCoinsTheGateShowsAreWithinAJump) {
    enterTheArena();
    if (HasFatalFailure()) return;
    gateCoinsTaken();
}

// The other arenas show their gate's coins the same way, within a standing
// jump too.
class ArenaGateCoins : public MoonArenaPickups, public ::testing::WithParamInterface<Int> {};

TEST_P(ArenaGateCoins, TheCoinsTheGateShowsAreWithinAJump) {
    enterTheArena(GetParam());
    if (HasFatalFailure()) return;
    gateCoinsTaken();
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaGateCoins, ::testing::Values(928, 929, 930, 931),
                         [](const ::testing::TestParamInfo<Int>& info) {
                             return "place" + std::to_string(info.param);
                         });

// The arena town's circle takes a player standing anywhere on it, as it is
// drawn, into the arena by the key its prompt shows; the prompt, saying in
// words that it enters the arena, is there wherever the key works and
// nowhere else.
TEST_F(MoonArenaPickups, TheCircleTakesThePlayerInFromAnywhereOnItByThePromptedKey) {
    startAtTitle();
    if (HasFatalFailure()) return;
    LevelRunner::openLevel(1, 0, MOON_ARENA_TOWN);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(MOON_ARENA_TOWN) && !Player::players.empty(); },
                           30 * SECONDS, "the moon's arena town"));
    auto circle = PlayerSteps::nearest<ArenaEntrance>();
    ASSERT_NE(circle, nullptr);
    // Open, as it is once the moon's road is walked.
    (*circle->properties)[QuestCondition::CONDITION_VARIABLE] = "";
    (*circle->properties)[QuestCondition::CONDITION_VALUE] = "";
    player = Player::players.front();
    play.frames(2);
    ASSERT_TRUE(circle->visible);
    const auto promptShown = [&] {
        return circle->controlinstruction && circle->controlinstruction->state != Sprites::STATE_OFF &&
               circle->controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
    };
    // The drawn ring's middle lies 35 pixels behind the circle's z; it is
    // 180 pixels across and 90 deep.
    const Float middleZ = circle->z + ArenaEntrance::DRAWN_FRONT - ArenaEntrance::DRAWN_HALF_DEPTH;
    for (Float u : {-0.85, -0.5, 0.0, 0.5, 0.85}) {
        for (Float v : {-0.85, -0.5, 0.0, 0.5, 0.85}) {
            if (u * u + v * v >= 0.8) continue;
            player->x = circle->x + u * ArenaEntrance::DRAWN_HALF_WIDTH;
            player->z = middleZ + v * ArenaEntrance::DRAWN_HALF_DEPTH;
            play.frames(2);
            EXPECT_TRUE(promptShown()) << "standing at " << u << ", " << v << " of the ring";
            EXPECT_EQ(circle->controlinstruction ? circle->controlinstruction->action : "", "A_LEFT");
            EXPECT_EQ(circle->controlinstruction ? circle->controlinstruction->caption : "", "Enter the arena")
                << "the key says where it leads";
        }
    }
    // Off the ring: no prompt.
    player->x = circle->x + 2 * ArenaEntrance::DRAWN_HALF_WIDTH;
    player->z = middleZ;
    EXPECT_TRUE(play.until([&] { return !promptShown(); }, SECONDS, "the prompt gone off the ring"));
    // On the ring's far side, the prompted key: into the arena.
    player->x = circle->x - 0.6 * ArenaEntrance::DRAWN_HALF_WIDTH;
    player->z = middleZ - 0.6 * ArenaEntrance::DRAWN_HALF_DEPTH;
    play.frames(2);
    play.press(PlayerSteps::SWORD);
    EXPECT_TRUE(play.until([] { return PlayDriver::inPlace(MOON_ARENA); }, 10 * SECONDS, "the arena"));
}

// The last round won is said at once ("Victory!" on the round's banner),
// and when the door in the right wall opens, words over its doorway name it
// with the key that walks there, seen from the arena's far side; they go
// once the player has walked through.
TEST_F(MoonArenaPickups, TheLastRoundWonIsSaidAndTheOpenedDoorNamedUntilThePlayerGoesThrough) {
    enterTheArena();
    if (HasFatalFailure()) return;
    auto director = PlayerSteps::nearest<Arena_Director>();
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(play.until([&] { return director->parsed; }, 2 * SECONDS, "the arena's script read"));
    // Its last round, every entry done and no foe standing: won.
    director->currentRound = static_cast<Int>(director->rounds.size()) - 1;
    director->pos = static_cast<Int>(director->rounds.back().size());
    director->children.clear();
    director->showShields = director->showShieldsLength;
    ASSERT_TRUE(play.until([&] { return director->end; }, SECONDS, "the arena won"));
    ASSERT_NE(Game::placeName, nullptr);
    EXPECT_EQ(Game::placeName->string, "VICTORY!");
    std::shared_ptr<Door> door;
    for (const auto& linked : director->linkages)
        if (auto d = std::dynamic_pointer_cast<Door>(linked)) door = d;
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->state, Sprites::STATE_ON) << "the win is said before the door opens";
    ASSERT_TRUE(play.until([&] { return door->state == Sprites::STATE_OFF; }, 3 * SECONDS, "the door open"));
    // From the arena's left end, where the player stands.
    ASSERT_LT(player->x, door->x - 1200);
    ASSERT_TRUE(play.until(
        [] {
            auto words = PlayerSteps::nearest<LessonPrompt>();
            return words && words->caption() == "The door is open";
        },
        SECONDS, "the door named in words"));
    auto words = PlayerSteps::nearest<LessonPrompt>();
    ASSERT_NE(words->controlinstruction, nullptr);
    EXPECT_EQ(words->controlinstruction->action, "D_RIGHT");
    EXPECT_NEAR(words->controlinstruction->x, door->x, 1);
    // Walked through: the words go.
    play.keyDown(KeyCodes::RIGHT);
    EXPECT_TRUE(play.until([&] { return player->x > door->x + 40; }, 10 * SECONDS, "through the doorway"));
    play.releaseAll();
    EXPECT_TRUE(play.until(
        [&] { return words->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !words->controlinstruction; }, SECONDS,
        "the words gone"));
}

// A ghost's blob hangs out of the sword's reach: its drop is fair when a
// person at the keys, who sees the floor under them marked, steps out in
// time. Standing still, the drop strikes; stepping off the mark a quarter
// of a second after it shows, it misses.
TEST_F(MoonArenaPickups, AGhostBlobsDropIsSteppedOutOfOnceItsMarkShows) {
    enterTheArena();
    if (HasFatalFailure()) return;
    // The arena's own foes kept out: the blob alone.
    auto director = PlayerSteps::nearest<Arena_Director>();
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(play.until([&] { return director->parsed; }, 2 * SECONDS, "the arena's script read"));
    director->rounds.clear();
    constexpr Int REACTION = SECONDS / 4;
    for (bool stepOut : {false, true}) {
        SCOPED_TRACE(stepOut ? "stepping out" : "standing still");
        player->invincible = 0;
        const Float hp = player->hp;
        auto blob = std::make_shared<BlueGhostSpawn>(Sprites::TEAM_ENEMIES, 0, -2);
        ASSERT_TRUE(Sprites::add(blob, true, true, player->x, player->y - 320, player->z));
        ASSERT_TRUE(play.until([&] { return blob->state == Sprites::STATE_ANTICIPATION; }, 30 * SECONDS,
                               "the blob hanging still over the player"));
        EXPECT_LT(std::abs(blob->x - player->x), 40);
        if (stepOut) {
            play.frames(REACTION);
            play.keyDown(KeyCodes::RIGHT);
            ASSERT_TRUE(play.until([&] { return blob->state != Sprites::STATE_ANTICIPATION; }, 2 * SECONDS,
                                   "the drop"));
            play.releaseAll();
        }
        play.until([&] { return blob->state != Sprites::STATE_ANTICIPATION &&
                                blob->state != Sprites::STATE_DOWNWARD_STRIKE; },
                   2 * SECONDS, "the drop over");
        if (stepOut) {
            EXPECT_EQ(player->hp, hp) << "struck though stepped out of the mark";
            EXPECT_EQ(blob->state, Sprites::STATE_INACTIVE) << "it splashes on the empty floor";
        } else {
            EXPECT_LT(player->hp, hp) << "the drop strikes a player who stays";
        }
        blob->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        play.frames(SECONDS);
    }
}

}  // namespace

}  // namespace play_moon_arena_road_test
