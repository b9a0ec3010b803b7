// One frame of the level screen on a generated side-view level of 200 by 50
// cells holding 2,000 placed objects: the level screen's update (camera,
// object table, ambient spawns, effects, overlays, countdowns) and its draw
// (command lists built, nothing presented). The budget is 4 ms per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

constexpr int COLUMNS = 200;
constexpr int ROWS = 50;
constexpr int OBJECTS = 2000;

// Floors every fifth row with gaps, an entrance, and placed objects of
// several kinds standing on the floors.
std::string generatedLevel() {
    const int kinds[] = {Sprites::COIN,  Sprites::SWITCH, Sprites::DOOR,         Sprites::CHEST,
                         Sprites::SPIKE, Sprites::ENEMY1, Sprites::PRESSURE_PAD, Sprites::SWITCH_SMASHABLE,
                         // the special enemies and their support objects
                         Sprites::PATROL_FLY, Sprites::WALL_CRAB, Sprites::PUFFER_FISH, Sprites::POUNCER,
                         Sprites::PATROLLING_FISH, Sprites::RED_JELLY_FISH, Sprites::PURPLE_MONSTER,
                         Sprites::PURPLE_BLOB, Sprites::HOT_DOG, Sprites::HUNGRY_ENEMY, Sprites::FLYING_JELLY_BOMB,
                         Sprites::JELLY_BOMB, Sprites::CHEST_ENEMY, Sprites::ARMADILLO, Sprites::SHIELD_GENERATOR,
                         Sprites::PIRATE_MEDIC,
                         // pickups
                         Sprites::COLLECTIBLE, Sprites::CAT_KEY, Sprites::CAT_KEY_BASKET,
                         // hazards and puzzles
                         Sprites::SAW, Sprites::BREAK_BLOCK, Sprites::EXPLOSIVE_BLOCK, Sprites::LASER_BLOCK,
                         Sprites::SWINGING_AXE, Sprites::FOUR_DOOR, Sprites::UNDERWATER_HOOP,
                         // Shooters, throwers and critters.
                         Sprites::INK_SPRAYER, Sprites::INK_TURRET, Sprites::HOT_DOG_CANNON,
                         Sprites::FLYING_PROJECTILE_ENEMY, Sprites::BLUE_GHOST, Sprites::PIRATE_PROJECTILE,
                         Sprites::BARREL_THROWER, Sprites::CRITTER_RABBIT, Sprites::CRITTER_DOVE,
                         Sprites::CRITTER_BEE};
    constexpr int KINDS = sizeof(kinds) / sizeof(kinds[0]);
    std::string cells;
    int placed = 0;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            int value = 0;
            if (r % 5 == 4 && c % 23 != 0) value = 26;
            if (c == 0 || c == COLUMNS - 1) value = 26;
            if (r % 5 == 3 && c > 1 && c < COLUMNS - 1 && placed < OBJECTS && (c + r) % 4 != 0) {
                value = kinds[placed % KINDS] << 8;
                ++placed;
            }
            if (r == 3 && c == 5) value = Sprites::ENTRANCE << 8;
            cells += std::to_string(value) + ",";
        }
    }
    return "null/" + std::to_string(COLUMNS) + "/" + std::to_string(ROWS) + "/" + cells + "/0/0///1/0/" +
           std::to_string(ROWS * 80 - 1080) + "/0/" + std::to_string(COLUMNS * 80 - 1920) + "/";
}

void BM_LevelFrame(benchmark::State& state) {
    Trace::setSink([](const std::string&) {});
    Random::seed(7);
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    Map::place = 0;
    Game::currentLevel = 2;
    auto game = std::make_shared<Game>();
    Levels::load(-1, generatedLevel(), [&] {
        Map::backupMap();
        game->prerenderComplete();
    });
    // Let the entrance bring the player out and the objects settle.
    for (int i = 0; i < 150; ++i) game->update();
    for (auto _ : state) {
        game->update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game->draw();
        benchmark::ClobberMemory();
    }
    Game::clearAll();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
