#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "platform/Assets.h"
#include "quests/Quests.h"
#include "world/WorldTestSupport.h"
#include "worldmap/MapPlayer.h"

// A small world map (place 900): 60 by 40 cells of grass (tile 1), the
// world-map tile families at their pack positions, real skeletons, a
// recording game and overlay pack, and a fresh controller in slot 0. The
// quest values and statics the tests touch are put back afterwards.
class WorldMapTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> overlay;
    std::shared_ptr<Controller> pad;

    void SetUp() override {
        WorldTest::SetUp();
        Assets::init();
        for (const auto& name : QUESTS) saved.emplace_back(name, Quests::getByName(name));
        savedPosition = MapPlayer::mapPosition;
        savedPad = Controls::controllers[0];
        savedSecondPad = Controls::controllers[1];
        overlay = std::make_shared<RecordingPack>();
        Tilesheets::overlay = overlay;
        Tilesheets::IMAGE_FIRST_TILE = 0;
        Tilesheets::IMAGE_GRASS_ALT_TILE = 25;
        Tilesheets::IMAGE_OCEAN_TILE = 50;
        Tilesheets::IMAGE_SAND_TILE = 75;
        Tilesheets::IMAGE_PIRATE_TILE = 100;
        Tilesheets::IMAGE_WASTELANDS_TILE = 125;
        Tilesheets::IMAGE_WASTELANDS_ALT_TILE = 150;
        Tilesheets::IMAGE_CRABLANTIS_TILE = 175;
        Tilesheets::IMAGE_CRABLANTIS_ALT_TILE = 200;
        Tilesheets::IMAGE_MOON_TILE = 225;
        Tilesheets::IMAGE_MOON_ALT_TILE = 250;
        Map::place = 900;
        grassMap(60, 40);
        Map::inTown = 1;
        Map::cameraTargets.clear();
        pad = std::make_shared<Controller>();
        Controls::controllers[0] = pad;
        Controls::controllers[1] = nullptr;
        Game::exitTimer = 0;
        Game::paused = false;
        Game::inEditor = false;
        Game::TWO_PLAYERS = false;
        Game::placeName = nullptr;
        Quests::GOTO_WHALE = -1;
        Quests::GIVE_LOCATION.clear();
        MapPlayer::mapPosition = FloatPoint{0, 0};
    }

    void TearDown() override {
        WorldTest::TearDown();
        Map::cameraTargets.clear();
        for (const auto& [name, value] : saved) Quests::setByName(name, value);
        MapPlayer::mapPosition = savedPosition;
        Controls::controllers[0] = savedPad;
        Controls::controllers[1] = savedSecondPad;
        Tilesheets::overlay = nullptr;
        Game::exitTimer = 0;
        Map::place = 1;
    }

    // A token started at the ground point (x, z).
    std::shared_ptr<MapPlayer> token(Float x, Float z) {
        MapPlayer::mapPosition = FloatPoint{x, z};
        auto t = std::make_shared<MapPlayer>();
        Sprites::add(t, true, true, 0, 0, 0);
        return t;
    }

    // A token that has appeared and reads its controller.
    std::shared_ptr<MapPlayer> walkingToken(Float x, Float z) {
        auto t = token(x, z);
        t->timer = 100;
        t->whaleTimer = 100;
        t->rig = nullptr;  // no appear or hop animation holds it still
        return t;
    }

    // Runs the object table n times.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Sprites::update();
    }

    static void setTile(Int column, Int row, Int tile) {
        Map::map[static_cast<std::size_t>(Map::getCell(column, row))] = tile;
    }

    // A grid of that size, all grass (tile 1).
    static void grassMap(Int columns, Int rows) {
        Map::init(columns, rows);
        for (Int c = 0; c < columns; ++c)
            for (Int r = 0; r < rows; ++r) setTile(c, r, 1);
    }

private:
    inline static const std::vector<std::string> QUESTS = {
        "LEVEL_UBER_BOSS", "LEVEL_TREEVALE_BOSS", "PORTS", "QUEST_ARENAS", "LEVEL_TREEVALE", "LEVEL_LIGHTHOUSE", "LEVEL_101", "LEVEL_102",
        "QUEST_TREEVALE", "QUEST_FIRSTENTRANCE_TREEVALE", "QUEST_TREEVALE_FARMER", "QUEST_TREEVALE_OLDMAN",
        "QUEST_TREEVALE_GIRL", "QUEST_LIGHTHOUSE_FOX", "QUEST_PIRATE_LADY", "GOTO_WHALE", "GIVE_LOCATION",
        "CURRENT_RUBIES", "DIAMONDS", "LEVEL_SANDCASTLE", "LEVEL_ROBOTHEAD"};
    std::vector<std::pair<std::string, std::optional<Quests::Value>>> saved;
    FloatPoint savedPosition;
    std::shared_ptr<Controller> savedPad, savedSecondPad;
};
