// Feeds arbitrary bytes to the level reader as a level file and, when they
// read, plays the level as the level screen would: the objects placed, then
// a few frames of update and drawing into the command lists. A level that
// does not read is an accepted outcome; a crash, a sanitizer report or an
// exception that escapes is a finding. The seed corpus (the shipped levels
// and tests/data/fuzz/level) also runs once as a GoogleTest
// (tests/world/LevelFuzzSeedsTest.cpp includes this file).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/AudioDevice.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/Levels.h"
#include "world/Map.h"

namespace levelfuzz {

constexpr int FRAMES = 4;

// Each track decoded once for all inputs: decoding the level's music anew for
// every input would cost far more than the level itself and tests nothing
// the level reader is fuzzed for.
inline std::shared_ptr<Sound> musicDecodedOnce(const std::string& id) {
    static std::map<std::string, std::shared_ptr<Sound>> tracks;
    auto [it, added] = tracks.try_emplace(id);
    if (added) it->second = AudioDevice::getMusic(id);
    return it->second;
}

inline void exercise(const std::string& text) {
    Trace::setSink([](const std::string&) {});
    // The shipped assets beside the executable, as the game has them: only
    // the level is hostile.
    static const bool assetsRead = Assets::init();
    (void)assetsRead;
    Random::seed(7);
    Audio::fetchMusic = musicDecodedOnce;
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
    Audio::fetchMusic = AudioDevice::getMusic;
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
