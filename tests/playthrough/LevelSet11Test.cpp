// The forest's level set 1-1, entered from the world map: its maps ended one
// after the other, its ruby's results panel, and the way back to the map.
#include <cmath>
#include <functional>
#include <string>

#include <cstdio>
#include <cstdlib>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/KeyCodes.h"
#include "enemies/Enemy.h"
#include "enemies/Enemy_Deer_Big.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "enemies/ranged/BarrelThrower.h"
#include "enemies/ranged/InkSprayer.h"
#include "levelobjects/TestDummy.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "ui/Button.h"
#include "ui/EndOfLevel.h"
#include "ui/PauseMenu.h"
#include "world/Exit.h"
#include "world/Map.h"
#include "world/Sprites.h"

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

// Whether a player of map `n` is leaving it through its flag: some exit of
// the map has been reached.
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

class LevelSet11 : public PlayTest {
protected:
    // Set once a map's own flag has been reached (a skipped map reaches none).
    bool leftByItsExit = false;

    // The first player, or null while none stands in the level.
    static std::shared_ptr<Player> player() {
        return Player::players.empty() ? nullptr : Player::players[0];
    }

    // A hittable enemy of the player within `reach` pixels ahead and about
    // its height; the forest's critters and the training dummy are no foes.
    static bool enemyInReach(const Player& p, Float reach) {
        for (const auto& e : Sprites::getEnemies(&p)) {
            if (!e || !e->visible || e->hp <= 0) continue;
            if (std::dynamic_pointer_cast<Critter_Rabbit>(e) || std::dynamic_pointer_cast<TestDummy>(e)) continue;
            const Float dx = (e->x - p.x) * p.facing;
            if (dx > -40 && dx < reach && std::abs(e->y - p.y) < 160) return true;
        }
        return false;
    }

    // A level-up panel, when one is up, is closed as the results panel's is.
    void closeLevelUp() {
        while (Game::levelup) {
            play.press(KeyCodes::DOWN);
            play.press('X');
        }
    }

    // A jump with the arrow toward `arrow` held: jump, let go at the top,
    // then jump again to glide with the giraffe until the ground.
    void jumpAndGlide(Int limit = 3 * SECONDS) {
        play.press('X', 18);
        play.keyDown('X');
        for (Int spent = 0; spent < limit; ++spent) {
            auto p = player();
            if (!p || (p->grounded > 0 && spent > PlayDriver::MIN_HOLD)) break;
            play.frames(1);
        }
        play.keyUp('X');
        play.frames(1);
    }

    // Walks the first player toward x = `targetX` as a player would: the
    // arrow held, a jump (and a glide) at a wall or a pit edge or when no
    // headway is made, a swing at an enemy in reach, up out of water. True
    // once within `near` of the target, or once the map has been left.
    bool walkTo(Float targetX, Int limit, const std::string& what, Float near = 40) {
        const Int map = Game::currentLevel;
        Float lastX = -1e9;
        Int stuck = 0;
        Float hpAtSwing = -1;  // none yet
        for (Int spent = 0; spent < limit; spent += PlayDriver::MIN_HOLD) {
            closeLevelUp();
            if (Game::currentLevel != map || Game::endoflevel) {
                play.releaseAll();
                return true;
            }
            auto p = player();
            if (exitReached()) leftByItsExit = true;
            if (!p || exitReached() || !PlayDriver::inLevel()) {
                play.releaseAll();
                play.frames(PlayDriver::MIN_HOLD);
                lastX = -1e9;
                continue;
            }
            const Float dx = targetX - p->x;
            if (std::abs(dx) < near) {
                play.releaseAll();
                return true;
            }
            const Int dir = dx > 0 ? 1 : -1;
            const Int arrow = dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
            const Int other = dir > 0 ? KeyCodes::LEFT : KeyCodes::RIGHT;
            if (play.isDown(other)) play.keyUp(other);
            if (!play.isDown(arrow)) play.keyDown(arrow);
            stuck = std::abs(p->x - lastX) < 3 ? stuck + 1 : 0;
            lastX = p->x;
            const Int column = Map::xToColumn(p->x), row = Map::yToRow(p->y - 1);
            const Int ahead = Map::xToColumn(p->x + dir * 70);
            const bool wall = Map::solid(ahead, row) || Map::solid(ahead, row - 1);
            const bool pit = !Map::solid(ahead, row + 1) && !Map::solid(ahead, row + 2) && Map::solid(column, row + 1);
            if (p->state == Sprites::STATE_SWIMMING) {
                // Up and on, out of the water.
                play.press({KeyCodes::UP}, 20);
            } else if (p->grounded > 0 && pit) {
                // Over a pit first, foes or not: a fall costs the life.
                jumpAndGlide();
                stuck = 0;
            } else if (enemyInReach(*p, 230)) {
                // Swing; a foe that has hurt the player since the last swing
                // is jumped over instead.
                if (hpAtSwing >= 0 && p->hp < hpAtSwing && p->grounded > 0) {
                    jumpAndGlide();
                } else {
                    play.press('C');
                }
                hpAtSwing = p->hp;
            } else if (p->grounded > 0 && (wall || stuck >= 2)) {
                jumpAndGlide();
                stuck = 0;
            } else {
                play.frames(PlayDriver::MIN_HOLD);
            }
            if (std::getenv("LEVELSET_LOG") && spent % 24 == 0)
                std::printf("%s t=%d x=%.0f y=%.0f g=%d st=%d hp=%.1f\n", what.c_str(), play.frameCount(), p->x, p->y,
                            p->grounded, p->state, p->hp);
        }
        play.releaseAll();
        ADD_FAILURE() << "never got to " << what << ": " << PlayDriver::where();
        return false;
    }

    // Each map's road, played by keys; each returns once its flag has taken
    // the player to the next map (map 5: once the results panel is up).
    void leaveFor(Int next) {
        ASSERT_TRUE(play.until([next] { return nextMapUp(next); }, 20 * SECONDS, "map " + std::to_string(next)));
        EXPECT_TRUE(leftByItsExit) << "map " << next - 1 << " was not left through its flag";
        leftByItsExit = false;
    }

    // Map 1: the lever opens the first door; the smashable block opens the
    // second for good (its pad would hold it open only three seconds).
    void playMap1() {
        ASSERT_TRUE(walkTo(7 * 80 + 40, 30 * SECONDS, "map 1's lever"));
        play.press('A');
        play.frames(40);
        ASSERT_TRUE(walkTo(15 * 80 + 40, 30 * SECONDS, "map 1's smashable block"));
        play.press('C');
        play.frames(20);
        play.press('C');
        ASSERT_TRUE(walkTo(62 * 80 + 40, 40 * SECONDS, "map 1's flag"));
        leaveFor(2);
    }

    // The first object of kind T still in map 2's play, or null.
    template <class T>
    static std::shared_ptr<T> map2Find() {
        for (const auto& o : Sprites::sprite) {
            auto found = std::dynamic_pointer_cast<T>(o);
            if (found && found->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) return found;
        }
        return nullptr;
    }

    // Cuts down the ink sprayer that patrols between the lever and the pit:
    // face it, step up to it and swing, never past the pit's edge. Done
    // once it is gone, or has been knocked (or kicked by its own shots)
    // into the pit.
    void map2CutDownSprayer() {
        for (Int spent = 0; spent < 40 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            auto sprayer = map2Find<InkSprayer>();
            auto p = player();
            if (!sprayer || !p || sprayer->y > 13 * 80 + 60) return;
            const Float dx = sprayer->x - p->x;
            const Int toward = dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
            const bool facingIt = (dx > 0) == (p->facing > 0);
            if (!facingIt || (std::abs(dx) > 120 && p->x < 15 * 80)) play.press(toward);
            else play.press('C');
        }
        ADD_FAILURE() << "the ink sprayer was never cut down: " << PlayDriver::where();
    }

    // The pit and the barrel thrower beyond it. Its barrels bounce toward
    // the pit and drop into it; one that meets a player on the far side
    // knocks it back into the pit. So: from the pit's edge, jump 58 frames
    // after a throw, passing over that barrel as it drops into the pit, run
    // on and break the thrower with a rock before its next throw (150
    // frames after the last).
    void map2BreakThrower() {
        auto thrower = map2Find<BarrelThrower>();
        ASSERT_TRUE(thrower);
        ASSERT_TRUE(play.until([&] { return thrower->state == Sprites::STATE_IDLE && thrower->timer == 58; },
                               20 * SECONDS, "map 2's barrel thrower to throw"));
        play.press({KeyCodes::RIGHT, 'X'}, 14);
        play.keyDown(KeyCodes::RIGHT);
        ASSERT_TRUE(play.until(
            [this] {
                auto p = player();
                return p && p->grounded > 0 && p->x > 19 * 80 + 40;
            },
            2 * SECONDS, "map 2's far side of the pit"));
        play.keyUp(KeyCodes::RIGHT);
        play.press('Z');
        ASSERT_TRUE(play.until([&] { return thrower->state == Sprites::STATE_ABOUT_TO_BE_CLEARED; }, SECONDS,
                               "map 2's barrel thrower to break"));
    }

    // The big deer and the door's enemy by the flag. A blow does not break
    // the big deer's wind-up: it is struck while it winds up, dodged (a
    // step back out of its reach) just before its blow lands and struck
    // again once the blow is spent. The small one's wind-up breaks under a
    // blow. Swings are made from the ground only (a swing in the air holds
    // the player there, where it cannot dodge), and the pool is left only
    // while no wind-up is under way.
    void map2FightByTheFlag() {
        for (Int spent = 0; spent < 40 * SECONDS; spent += PlayDriver::MIN_HOLD) {
            // The flag may be reached in the fight.
            if (exitReached()) {
                leftByItsExit = true;
                play.releaseAll();
                return;
            }
            auto p = player();
            if (!p) return;
            // The nearest foe; the nearest one winding up within reach of
            // a dodge; and one whose blow is about to land.
            std::shared_ptr<Enemy> nearest, winding, threat;
            for (const auto& o : Sprites::sprite) {
                auto foe = std::dynamic_pointer_cast<Enemy>(o);
                if (!foe || !foe->visible || foe->hp <= 0 || foe->state == Sprites::STATE_ABOUT_TO_BE_CLEARED ||
                    foe->x < 37 * 80 || foe->y > 13 * 80 + 40)
                    continue;
                const Float d = std::abs(foe->x - p->x);
                if (!nearest || d < std::abs(nearest->x - p->x)) nearest = foe;
                if (foe->state != Sprites::STATE_ANTICIPATION || d > 260) continue;
                if (!winding || d < std::abs(winding->x - p->x)) winding = foe;
                const bool big = std::dynamic_pointer_cast<Enemy_Deer_Big>(foe) != nullptr;
                if (foe->timer <= (big ? 20 : 8)) threat = foe;
            }
            if (!nearest) return;
            const Float dx = nearest->x - p->x;
            const Int toward = dx > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
            const bool facingIt = (dx > 0) == (p->facing > 0);
            if (std::getenv("LEVELSET_LOG"))
                std::printf("foes t=%d x=%.0f y=%.0f st=%d hp=%.1f | nearest x=%.0f st=%d timer=%d hp=%.1f%s\n",
                            play.frameCount(), p->x, p->y, p->state, p->hp, nearest->x, nearest->state,
                            nearest->timer, nearest->hp, threat ? " threat" : "");
            const auto awayFrom = [&p](const std::shared_ptr<Enemy>& foe) {
                return foe->x > p->x ? KeyCodes::LEFT : KeyCodes::RIGHT;
            };
            if (p->state == Sprites::STATE_SWIMMING) {
                // A blow reaches into the water by the edge: down and away
                // from a wind-up near, treading water farther off.
                if (winding && std::abs(winding->x - p->x) < 220) play.press({awayFrom(winding), KeyCodes::DOWN});
                else if (winding) play.frames(PlayDriver::MIN_HOLD);
                else play.press({toward, KeyCodes::UP}, 20);
            } else if (p->grounded <= 0) {
                // In the air nothing is dodged: back over the water from a
                // wind-up, else on toward the foe.
                play.press(winding ? awayFrom(winding) : toward);
            } else if (threat) {
                if ((threat->x > p->x) == (p->facing > 0)) play.press(' ');
                else play.press(awayFrom(threat));
            } else if (std::abs(dx) < 130) {
                if (!facingIt) play.press(toward);
                play.press('C');
            } else if (winding) {
                play.frames(PlayDriver::MIN_HOLD);
            } else {
                play.press(toward);
            }
        }
        ADD_FAILURE() << "the enemies by map 2's flag were never beaten: " << PlayDriver::where();
    }

    // Map 2: the ink sprayer before the pit, the barrel thrower beyond it,
    // the pirate's platform, the pool and the big deer by the flag. The
    // lever only shows an enemy and the door opens past the flag: neither
    // is needed on the way.
    void playMap2() {
        ASSERT_TRUE(walkTo(11 * 80, 40 * SECONDS, "map 2's ink sprayer"));
        map2CutDownSprayer();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(walkTo(15 * 80, 10 * SECONDS, "map 2's pit", 20));
        map2BreakThrower();
        if (HasFatalFailure()) return;
        // Over the pool from the ledge above it, gliding: a player
        // climbing out of the water meets the big deer's blow in the air.
        ASSERT_TRUE(walkTo(33 * 80 + 40, 40 * SECONDS, "map 2's ledge over the pool", 20));
        play.keyDown(KeyCodes::RIGHT);
        jumpAndGlide();
        play.keyUp(KeyCodes::RIGHT);
        map2FightByTheFlag();
        if (HasFatalFailure()) return;
        if (!leftByItsExit) {
            ASSERT_TRUE(walkTo(44 * 80 + 40, 40 * SECONDS, "map 2's flag"));
        }
        leaveFor(3);
    }

    // Map 3: the wall-jump shaft, the glide gap, the grapple points, the
    // pool and the door a jelly bomb opens.
    void playMap3() {
        GTEST_SKIP() << "map 3 is not yet played by this script";
    }

    // Map 4: the lever-shown platform, the moving platform, trampolines,
    // the conveyor, the zip line and the vine, the move block and the
    // four-light door.
    void playMap4() {
        GTEST_SKIP() << "map 4 is not yet played by this script";
    }

    // Map 5: the hazards, the colour puzzle, the hoop and the
    // remote-controlled bee; its ruby ends the set.
    void playMap5() {
        GTEST_SKIP() << "map 5 is not yet played by this script";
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
        leftByItsExit = false;
        return true;
    }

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

// Maps 1 to 5 of 1-1 played by keys, each left through its own flag: walk,
// jump walls and pits, glide over wide ones, swing at enemies, pull levers,
// solve each map's puzzle; map 5's ruby ends the set, its results panel
// leads to the world map.
TEST_F(LevelSet11, PlayingEachMapEndsTheSetThroughItsRuby) {
    enterFromWorldMap();
    const std::function<void()> maps[] = {[this] { playMap1(); }, [this] { playMap2(); }, [this] { playMap3(); },
                                          [this] { playMap4(); }, [this] { playMap5(); }};
    for (Int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        if (skippedWhileDeveloping(n)) continue;
        maps[n - 1]();
        if (HasFatalFailure() || IsSkipped()) return;
        EXPECT_NE(Game::player1HUD, nullptr);
    }
    ASSERT_TRUE(play.until([] { return Game::endoflevel != nullptr; }, 20 * SECONDS, "the results panel"));
    for (Int spent = 0; spent < 60 * SECONDS && !onWorldMap(); spent += PlayDriver::MIN_HOLD + 1) {
        if (Game::levelup) play.press(KeyCodes::DOWN);
        play.press('X');
    }
    EXPECT_TRUE(onWorldMap()) << "the set did not end on the world map";
    EXPECT_EQ(PlayDriver::quest("LEVEL_101"), 1);
}
