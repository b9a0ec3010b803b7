// Feeds arbitrary bytes to the level reader as a level file and, when they
// read, plays the level as the level screen would: the objects placed, then
// a few frames of update and drawing into the command lists. A level that
// does not read is an accepted outcome; a crash, a sanitizer report or an
// exception that escapes is a finding. The seed corpus (the shipped levels
// and tests/data/fuzz/level) also runs once as a GoogleTest
// (tests/world/LevelFuzzSeedsTest.cpp includes this file).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/Levels.h"
#include "world/Map.h"

namespace levelfuzz {

constexpr int FRAMES = 4;

inline void exercise(const std::string& text) {
    Trace::setSink([](const std::string&) {});
    // The shipped assets beside the executable, as the game has them: only
    // the level is hostile.
    static const bool assetsRead = Assets::init();
    (void)assetsRead;
    Random::seed(7);
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    Game::currentLevel = 2;
    auto game = std::make_shared<Game>();
    // Whatever place the text names, the level is built at once: the packs
    // of a new place would only be rebuilt behind the loading screen.
    if (Levels::load(-1, text)) {
        if (Tilesheets::prerendering) {
            Tilesheets::prerendering = false;
            Tilesheets::prerenderCallBack = nullptr;
            Tilesheets::releaseLoadingScreen();
        }
        Map::backupMap();
        game->prerenderComplete();
        for (int frame = 0; frame < FRAMES; ++frame) {
            game->update();
            Main::CANVAS->graphics.clear();
            Main::HUD_CANVAS->graphics.clear();
            game->draw();
        }
    }
    Game::clearAll();
    Trace::setSink(nullptr);
}

}  // namespace levelfuzz

#ifndef LEVEL_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    levelfuzz::exercise(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
