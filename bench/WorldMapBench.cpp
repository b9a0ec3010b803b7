// One frame of the level screen on the shipped placeholder world map (place
// 900) with everything it scatters (critters, doves, water sparkles) and its
// placed locations, harbours and token: the level screen's update and its
// draw lists (nothing presented). The budget is 2 ms per frame.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "quests/Quests.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapPlayer.h"

namespace {

void BM_WorldMapFrame(benchmark::State& state) {
    Trace::setSink([](const std::string&) {});
    Random::seed(7);
    if (!Assets::init()) {
        state.SkipWithError("no assets");
        return;
    }
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    Quests::setByName("LEVEL_UBER_BOSS", 1);  // the whales too
    MapPlayer::mapPosition = FloatPoint{0, 0};
    Map::place = -1;
    Game::currentLevel = 900;
    auto game = std::make_shared<Game>();
    bool built = false;
    Levels::load(900, std::nullopt, [&] {
        Map::backupMap();
        game->prerenderComplete();
        built = true;
    });
    while (Tilesheets::prerendering) Tilesheets::preRender();
    if (!built) {
        state.SkipWithError("the world map was not built");
        return;
    }
    // Let the token appear and the money rows slide in. Whole frames: the
    // first draw of a pack reads its images in, once, as the program's first
    // frame on the world map does behind the transition's strip.
    for (int i = 0; i < 150; ++i) {
        game->update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game->draw();
    }
    for (auto _ : state) {
        game->update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game->draw();
        benchmark::ClobberMemory();
    }
    double objects = 0;
    for (const auto& o : Sprites::sprite) objects += o ? 1 : 0;
    state.counters["objects"] = objects;
    Game::clearAll();
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
