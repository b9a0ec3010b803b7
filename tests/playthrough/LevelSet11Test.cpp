// The forest's level set 1-1, entered from the world map: its maps ended one
// after the other, its ruby's results panel, and the way back to the map.
#include <cmath>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "ui/Button.h"
#include "ui/EndOfLevel.h"
#include "ui/PauseMenu.h"

namespace {

constexpr Int PLACE_WORLD_MAP = 900;
constexpr Int SECONDS = PlayDriver::FPS;

// Slot 0 of a player who has finished the tutorial and stands on the world
// map beside the forest, whose first level set is open.
const std::string BESIDE_THE_FOREST =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,LEVEL_101,0,"
    "MAP_LOCATION_X,5700,MAP_LOCATION_Y,1180,PLAYER_GOLD,12,PLAYER_HP,3,PLAYER_HP_TOTAL,3,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,50,PLAYER_LEVEL_HEALTH,0,PLAYER_LEVEL_STRENGTH,0,PLAYER_LEVEL_ROCK,0,";

bool onWorldMap() {
    Float x = 0, z = 0;
    return PlayDriver::inPlace(PLACE_WORLD_MAP) && PlayDriver::mapTokenPosition(x, z);
}

// Map `n` of 1-1 is up with its player standing in it.
bool onMap(Int n) {
    Float x = 0, y = 0;
    return PlayDriver::inLevel() && Game::currentArea == 1 && Game::currentLevelSet == 1 && Game::currentLevel == n &&
           PlayDriver::playerPosition(x, y);
}

class LevelSet11 : public PlayTest {
protected:
    // From the title to map 1 of 1-1: Continue, walk to the forest, X.
    void enterFromWorldMap() {
        play.writeUserFile("saves/save0.xml", BESIDE_THE_FOREST);
        startAtTitle();
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until(onWorldMap, 20 * SECONDS, "the world map"));
        Float x = 0, z = 0;
        ASSERT_TRUE(PlayDriver::mapLocation("forest", x, z));
        ASSERT_TRUE(play.walkMapTokenTo(x, z, 60, 20 * SECONDS, "the forest"));
        play.press('X');
        ASSERT_TRUE(play.until([] { return onMap(1); }, 20 * SECONDS, "map 1 of 1-1"));
    }
};

}  // namespace

// One P opens the pause menu in a map. "4" skips a map through its one exit;
// on map 5, whose ruby ends the set before a flag exit, the skip ends the
// set: the results panel, then the world map. Every map has its HUD.
TEST_F(LevelSet11, SkippingEachMapEndsTheSetThroughItsRuby) {
    enterFromWorldMap();
    // One P opens the pause menu with its three entries in view; one more
    // closes it.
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
    ASSERT_TRUE(play.until([] { return Game::endoflevel != nullptr; }, 20 * SECONDS, "the results panel"));
    // The panel leaves with A (X) once it takes input; a level-up panel
    // may come first and is counted.
    int levelUps = 0;
    bool wasUp = false;
    for (Int spent = 0; spent < 60 * SECONDS && !onWorldMap() && !onMap(1); spent += PlayDriver::MIN_HOLD + 1) {
        const bool up = Game::levelup != nullptr;
        if (up && !wasUp) ++levelUps;
        wasUp = up;
        if (up) play.press(KeyCodes::DOWN);
        play.press('X');
    }
    EXPECT_TRUE(onWorldMap()) << "the set did not end on the world map";
    EXPECT_LE(levelUps, 1);
    EXPECT_EQ(PlayDriver::quest("LEVEL_101"), 1);
}
