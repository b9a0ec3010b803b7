// The forest's level set 1-1, entered from the world map by a player who has
// just finished the tutorial (level 1, the starting health, no coins): its
// five maps played by keys, each left through its flag, the ruby's results
// panel, and the way back to the world map.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "items/Chest.h"
#include "items/Coin.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "levelobjects/Door.h"
#include "levelobjects/LessonPrompt.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/Switch.h"
#include "levelobjects/SwitchSmashable.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "ui/Button.h"
#include "ui/EndOfLevel.h"
#include "ui/PauseMenu.h"
#include "world/Exit.h"
#include "world/Map.h"
#include "world/RubyExit.h"
#include "world/Sprites.h"

namespace play_level_set11_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Float TILE = 80;

// Slot 0 as the tutorial leaves it: the tutorial done, the player on the
// world map beside the forest, whose first level set is open; level 1, the
// starting health, no coins.
const std::string BESIDE_THE_FOREST =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,"
    "MAP_LOCATION_X,5700,MAP_LOCATION_Y,1180,PLAYER_GOLD,0,PLAYER_HP,14,PLAYER_HP_TOTAL,14,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,0,PLAYER_LEVEL_ROCK,0,";

// The middle of a column.
Float at(Int column) { return column * TILE + TILE / 2; }

// Map `n` of 1-1 is up with its player standing in it.
bool onMap(Int n) {
    Float x = 0, y = 0;
    return PlayDriver::inLevel() && Game::currentArea == 1 && Game::currentLevelSet == 1 && Game::currentLevel == n &&
           PlayDriver::playerPosition(x, y);
}

// Some exit of the map has been reached.
bool exitReached() {
    for (const auto& object : Sprites::sprite) {
        if (auto exit = std::dynamic_pointer_cast<Exit>(object); exit && exit->state == Sprites::STATE_ACTIVE) return true;
    }
    return false;
}

// Map `n` has replaced the one before it. The level number moves on as the
// last map's flag is reached, some frames before the new map is built: until
// then the last map, its player and its reached flag are still up.
bool nextMapUp(Int n) { return onMap(n) && Game::player1HUD && !exitReached(); }

// The live object of class T standing in the column, or null.
template <class T>
std::shared_ptr<T> placedIn(Int column) {
    for (const auto& object : Sprites::sprite) {
        auto found = std::dynamic_pointer_cast<T>(object);
        if (found && found->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Map::xToColumn(found->x) == column)
            return found;
    }
    return nullptr;
}

class LevelSet11 : public PlayTest {
protected:
    PlayerSteps steps{play};
    // Deaths, coins and level-ups seen on the way.
    Int levelUps = 0;

    static std::shared_ptr<Player> player() { return PlayerSteps::player(); }
    // The first player's coins.
    static Int coins() {
        auto p = player();
        if (p && p->playerProfile) return p->playerProfile->coins;
        return Main::player1 ? Main::player1->coins : 0;
    }

    // A gate (the door in column `column`, the middle of three) stands open.
    static bool gateOpen(Int column) {
        auto door = placedIn<Door>(column);
        return door && door->state == Sprites::STATE_OFF;
    }

    // The walk of one stretch of a map; a level-up panel on the way is closed
    // (and counted) as a player would.
    bool road(Float x, const std::string& what, Int limit = 60 * SECONDS, Float near = 40,
              const std::function<bool()>& stop = nullptr) {
        return steps.walkRoad(x, limit, what, near, [&] {
            if (Game::levelup) {
                ++levelUps;
                while (Game::levelup) PlayerSteps::answerLevelUp(play);
            }
            return (stop && stop()) || exitReached() || Game::endoflevel != nullptr;
        });
    }

    // With LEVELSET_LOG: the coins of the map left behind, while developing
    // its coin line.
    static void reportMissedCoins() {
        if (!std::getenv("LEVELSET_LOG")) return;
        for (const auto& o : Sprites::sprite)
            if (std::dynamic_pointer_cast<Coin>(o) && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
                std::printf("missed coin at column %d row %d\n", Map::xToColumn(o->x), Map::yToRow(o->y));
    }

    // A pad's gate shuts a few seconds after the pad is left, and nothing
    // else on screen says so: standing on the pad, its lesson says it.
    static void expectPadWords() {
        auto lesson = PlayerSteps::nearest<LessonPrompt>();
        ASSERT_TRUE(lesson) << "no lesson beside the pad";
        EXPECT_EQ(lesson->caption(), "step off and the gate shuts in 3 seconds - run");
    }

    // On to the flag in `column`, then the next map.
    void flag(Int column, Int next) {
        ASSERT_TRUE(road(at(column), "map " + std::to_string(next - 1) + "'s flag", 60 * SECONDS, 20, exitReached));
        reportMissedCoins();
        ASSERT_TRUE(play.until([next] { return nextMapUp(next); }, 20 * SECONDS, "map " + std::to_string(next)));
    }

    // The chest in `column` opened with the activate key, its pickups taken.
    void openChest(Int column) {
        auto chest = placedIn<Chest>(column);
        ASSERT_TRUE(chest) << "no chest in column " << column;
        ASSERT_TRUE(steps.activateAt(chest->x, "the chest"));
        EXPECT_EQ(chest->state, Sprites::STATE_OFF) << "opened";
        // Its three pickups fly up and land about it.
        for (Float dx : {-120.0, 120.0, 0.0}) road(chest->x + dx, "the chest's pickups", 4 * SECONDS, 20);
    }

    // Map 1: steps, a dip and ditches; the road under the shelf; the ledge
    // detour; the last ditch and the flag on the hill.
    void playMap1() { flag(113, 2); }

    // Map 2: the dummy, then the swordsman standing watch at his gate,
    // which stays shut until he falls; the hollow past it holds no foe.
    void playMap2() {
        const Int gate = 48;
        ASSERT_TRUE(road(at(gate - 1), "map 2's gate", 90 * SECONDS, 40, [gate] { return gateOpen(gate); }));
        ASSERT_TRUE(play.until([gate] { return gateOpen(gate); }, 30 * SECONDS, "map 2's gate to open"));
        flag(115, 3);
    }

    // Map 3: a lever at its gate, a lever on a ledge, a block to smash, a
    // pad, the swordsman on the road, and the passage's lever back under it.
    void playMap3() {
        ASSERT_TRUE(steps.activateAt(at(11), "map 3's first lever"));
        ASSERT_TRUE(gateOpen(13));
        ASSERT_TRUE(road(at(34), "map 3's ledge"));
        ASSERT_TRUE(steps.activateAt(at(35), "map 3's second lever"));
        ASSERT_TRUE(gateOpen(44));
        ASSERT_TRUE(road(at(52), "map 3's block"));
        ASSERT_TRUE(steps.strikeUntil(placedIn<SwitchSmashable>(54), [] { return gateOpen(58); }, "map 3's block"));
        ASSERT_TRUE(road(at(65), "map 3's pad", 60 * SECONDS, 10));
        expectPadWords();
        ASSERT_TRUE(play.until([] { return gateOpen(74); }, 2 * SECONDS, "map 3's pad to open its gate"));
        ASSERT_TRUE(road(at(76), "through map 3's fourth gate", 5 * SECONDS));
        // Along the road past the swordsman, down the hole, back to the
        // passage's lever.
        ASSERT_TRUE(road(at(98), "map 3's hole", 60 * SECONDS, 40));
        ASSERT_TRUE(steps.activateAt(at(81), "map 3's passage lever"));
        ASSERT_TRUE(gateOpen(101));
        flag(116, 4);
    }

    // Into the pool whose floor holds the chest in `column`, down to the
    // chest, which opens at a touch; the walk on climbs out.
    void diveToChest(Int column) {
        auto chest = placedIn<Chest>(column);
        ASSERT_TRUE(chest) << "no chest in column " << column;
        ASSERT_TRUE(road(chest->x - 3 * TILE, "the pool with a chest"));
        play.keyDown(KeyCodes::RIGHT);
        ASSERT_TRUE(play.until([] { return player() && player()->state == Sprites::STATE_SWIMMING; }, 3 * SECONDS,
                               "a swim in the pool"));
        play.keyUp(KeyCodes::RIGHT);
        for (Int spent = 0; spent < 8 * SECONDS && chest->state != Sprites::STATE_OFF; spent += PlayDriver::MIN_HOLD) {
            auto p = player();
            if (!p) break;
            const Int toward = chest->x > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
            if (std::abs(chest->x - p->x) > 30) play.press({toward, KeyCodes::DOWN});
            else play.press(KeyCodes::DOWN);
        }
        ASSERT_EQ(chest->state, Sprites::STATE_OFF) << "the pool chest never opened; " << PlayDriver::where();
    }

    // Map 4: the puddle, the deep pool and its chest, the dive under the
    // rock, the wide pool and its island, the last pool.
    void playMap4() {
        diveToChest(24);
        flag(113, 5);
    }

    // Map 5: everything at once, then the ruby.
    void playMap5() {
        ASSERT_TRUE(road(at(46), "map 5's first gate", 90 * SECONDS, 40, [] { return gateOpen(47); }));
        ASSERT_TRUE(play.until([] { return gateOpen(47); }, 30 * SECONDS, "map 5's first gate to open"));
        ASSERT_TRUE(steps.activateAt(at(61) - 30, "map 5's lever, beside its gate"));
        ASSERT_TRUE(gateOpen(62));
        diveToChest(68);
        ASSERT_TRUE(road(at(79), "map 5's pad", 60 * SECONDS, 10));
        expectPadWords();
        ASSERT_TRUE(play.until([] { return gateOpen(87); }, 2 * SECONDS, "map 5's pad to open its gate"));
        ASSERT_TRUE(road(at(89), "through map 5's third gate", 6 * SECONDS));
        ASSERT_TRUE(road(at(96), "map 5's block", 60 * SECONDS));
        ASSERT_TRUE(steps.strikeUntil(placedIn<SwitchSmashable>(98), [] { return gateOpen(101); }, "map 5's block"));
        auto ruby = placedIn<RubyExit>(117);
        ASSERT_TRUE(ruby);
        ASSERT_TRUE(road(at(117), "map 5's ruby", 60 * SECONDS, 20,
                         [&] { return ruby->state == Sprites::STATE_ACTIVE || Game::endoflevel; }));
        reportMissedCoins();
    }

    // While developing one map's road: LEVELSET_FROM=n skips the maps before
    // map n with "4" (the game's skip key) instead of playing them. True when
    // map `n` was skipped.
    bool skippedWhileDeveloping(Int n) {
        const char* from = std::getenv("LEVELSET_FROM");
        if (!from || n >= std::atoi(from)) return false;
        play.frames(30);
        play.press('4');
        EXPECT_TRUE(play.until([n] { return nextMapUp(n + 1); }, 20 * SECONDS, "map " + std::to_string(n + 1)));
        return true;
    }

    // From the title to map 1 of 1-1: Continue, walk to the forest, X.
    void enterFromWorldMap() {
        play.writeUserFile("saves/save0.xml", BESIDE_THE_FOREST);
        startAtTitle();
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 20 * SECONDS, "the world map"));
        Float x = 0, z = 0;
        ASSERT_TRUE(PlayDriver::mapLocation("101", x, z));
        ASSERT_TRUE(play.walkMapTokenTo(x, z, 60, 20 * SECONDS, "the forest"));
        play.press('X');
        ASSERT_TRUE(play.until([] { return onMap(1); }, 20 * SECONDS, "map 1 of 1-1"));
    }

    // The results panel, left with A (X) once it takes input (a level-up
    // panel first, should one come), to the world map.
    void resultsToTheWorldMap() {
        EXPECT_TRUE(steps.resultsToTheWorldMap(&levelUps)) << "the set did not end on the world map";
        EXPECT_EQ(PlayDriver::quest("LEVEL_101"), 1);
    }
};

}  // namespace

// One P opens the pause menu in a map. "4" skips a map through its one exit;
// on map 5, whose ruby ends the set, the skip ends the set: the results
// panel, then the world map. Every map has its HUD.
TEST_F(LevelSet11, SkippingEachMapEndsTheSetThroughItsRuby) {
    enterFromWorldMap();
    play.press('P');
    ASSERT_TRUE(play.until([] { return Game::pauseMenu != nullptr; }, 10, "the pause menu"));
    play.frames(40);
    for (const auto& entry : {Game::pauseMenu->btn1, Game::pauseMenu->btn2, Game::pauseMenu->btn3}) {
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->visible && entry->layer == 0 && std::abs(entry->oy) < 1) << entry->string;
    }
    play.press('P');
    ASSERT_TRUE(play.until([] { return !Game::pauseMenu && !Game::paused; }, 10, "the pause menu to close"));
    for (Int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        EXPECT_NE(Game::player1HUD, nullptr);
        play.frames(30);
        play.press('4');
        ASSERT_TRUE(play.until([n] { return onMap(n + 1); }, 20 * SECONDS, "the next map"));
    }
    EXPECT_NE(Game::player1HUD, nullptr);
    play.frames(30);
    play.press('4');
    resultsToTheWorldMap();
    EXPECT_LE(levelUps, 1);
}

// Maps 1 to 5 of 1-1 played by keys as a newcomer plays them, each left
// through its own flag: walk, jump steps and ditches, swim, fight each
// swordsman, pull levers, smash the blocks, run through the pads' gates
// (each pad's lesson saying in words that its gate shuts),
// open the pools' chests; map 5's ruby ends the set, its results panel leads to the
// world map. No life is lost, no level-up is taken, and the coins picked up
// on the way pay for Treevale's cheapest good with room to spare.
TEST_F(LevelSet11, PlayingEachMapEndsTheSetThroughItsRuby) {
    enterFromWorldMap();
    const std::function<void()> maps[] = {[this] { playMap1(); }, [this] { playMap2(); }, [this] { playMap3(); },
                                          [this] { playMap4(); }, [this] { playMap5(); }};
    for (Int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        if (skippedWhileDeveloping(n)) continue;
        const Int coinsBefore = coins();
        maps[n - 1]();
        if (HasFatalFailure() || IsSkipped()) return;
        std::printf("map %d: %d coins\n", n, coins() - coinsBefore);
        EXPECT_NE(Game::player1HUD, nullptr);
    }
    EXPECT_EQ(Game::gameDeaths, 0) << "a life lost on the way";
    EXPECT_EQ(levelUps, 0);
    if (!std::getenv("LEVELSET_FROM")) {
        EXPECT_GE(coins(), 45);
    }
    resultsToTheWorldMap();
}

// Map 5's bomb lesson as a newcomer meets it, on a new game's bag (the bomb
// chosen, five of them): walking up behind the swordsman, the lesson shows the
// item key and its words once he is in reach, and one tap there throws a bomb
// that fells him and opens his gate.
TEST_F(LevelSet11, MapFivesBombLessonFellsTheSwordsmanWithOneTap) {
    enterFromWorldMap();
    for (Int n = 1; n <= 4; ++n) {
        play.frames(30);
        play.press('4');
        ASSERT_TRUE(play.until([n] { return onMap(n + 1); }, 20 * SECONDS, "the next map"));
    }
    const Int gate = 47;
    auto lesson = placedIn<LessonPrompt>(40);
    ASSERT_TRUE(lesson);
    ASSERT_TRUE(road(at(36), "within the bomb lesson's reach", 60 * SECONDS, 20,
                     [&] { return !lesson->caption().empty(); }));
    play.press(KeyCodes::RIGHT, 2);
    ASSERT_TRUE(play.until([&] { return !lesson->caption().empty(); }, 2 * SECONDS, "the bomb lesson"));
    EXPECT_EQ(lesson->caption(), "throw a bomb at him");
    EXPECT_FALSE(gateOpen(gate));
    auto p = player();
    ASSERT_TRUE(p && p->inventory && p->inventory->CURRENT_ITEM);
    EXPECT_EQ(p->inventory->CURRENT_ITEM->item, Inventory::ITEM_BOMB_NORMAL);
    const Int bombsBefore = p->inventory->CURRENT_ITEM->ammo;
    play.press(PlayerSteps::ITEM);
    play.frames(2);
    EXPECT_EQ(p->inventory->CURRENT_ITEM->ammo, bombsBefore - 1) << "no bomb thrown";
    EXPECT_TRUE(play.until([gate] { return gateOpen(gate); }, 4 * SECONDS, "the bomb to fell the swordsman"));
    EXPECT_EQ(Game::gameDeaths, 0);
}

}  // namespace play_level_set11_test

