#pragma once

// A shipped level on a level screen of its own, built as the game builds it
// (for the tests that play the demonstration and sample levels whole).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "world/Levels.h"
#include "world/Map.h"

namespace ShippedLevel {

// The text of a level file of the build's assets folder ("levels/1-1/map3.map");
// empty when it cannot be read.
inline std::string read(const std::string& path) {
    std::ifstream in(std::filesystem::path(LANTERN_BUILD_ASSETS) / path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fresh display layers and a new level screen with the level text loaded,
// its packs built at once and the screen started; null when the level does
// not load (Levels::lastError says why).
inline std::shared_ptr<Game> start(const std::string& text) {
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    auto game = std::make_shared<Game>();
    if (!Levels::load(-1, text)) return nullptr;
    if (Tilesheets::prerendering) {
        Tilesheets::prerendering = false;
        Tilesheets::prerenderCallBack = nullptr;
        Tilesheets::releaseLoadingScreen();
    }
    Map::backupMap();
    game->prerenderComplete();
    return game;
}

// Frames as the frame driver runs them: the update, then the canvases drawn
// anew.
inline void play(Game& game, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        game.update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game.draw();
    }
}

}  // namespace ShippedLevel
