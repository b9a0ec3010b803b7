#pragma once

// Reading the shipped levels back for tests: the objects a level places,
// with their properties and linkages, and the level sets the world maps'
// locations name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "quests/Quests.h"
#include "platform/DisplayObject.h"
#include "world/LevelSource.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"

namespace shipped {

// Where a level is found: a fixed place id, or a map of a level set.
struct Stop {
    Int area = 1, set = 1, level = 900;

    bool operator<(const Stop& o) const {
        return std::tie(area, set, level) < std::tie(o.area, o.set, o.level);
    }
    std::string name() const {
        if (level >= 900) return std::to_string(level);
        return std::to_string(area) + "-" + std::to_string(set) + " map " + std::to_string(level);
    }
};

inline Stop place(Int id) {
    return {1, id, id};
}

struct Placed {
    Int type = 0, column = 0, row = 0, flag = 0;
    Map::Properties properties;
    std::vector<Int> links;  // target cells

    std::string property(const std::string& key) const {
        auto it = properties.find(key);
        return it == properties.end() ? "" : it->second;
    }
    // The class a generic object names, "" for any other object.
    std::string className() const {
        return type == Sprites::GENERIC_GAME_OBJECT ? property("Game Object") : "";
    }
};

struct Level {
    Int place = 0, inTown = 0, columns = 0;
    std::vector<Placed> objects;

    const Placed* at(Int cell) const {
        for (const auto& o : objects)
            if (o.row * columns + o.column == cell) return &o;
        return nullptr;
    }
};

// Drops the pack building a load has queued.
inline void stopPrerendering() {
    Tilesheets::prerendering = false;
    Tilesheets::prerenderCallBack = nullptr;
    Tilesheets::toPreRender.clear();
    Tilesheets::releaseLoadingScreen();
}

// Reads the level of a stop and lists what it places; false, with the
// reason, when the game ships no level file for it. The objects come from
// the level's readable source (reading it touches no texture pack); the
// shipped file beside it is what the game loads.
inline bool read(const Stop& stop, Level& level, std::string* reason = nullptr) {
    namespace fs = std::filesystem;
    Game::currentArea = stop.area;
    Game::currentLevelSet = stop.set;
    const std::string file = Levels::fileFor(stop.level);
    auto fail = [&](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    if (file.empty()) return fail("no level file for " + stop.name());
    if (!Assets::getText(file)) return fail(file + " is not shipped");
    const fs::path source =
        (fs::path(LANTERN_TEST_DATA) / ".." / ".." / "assets" / file).replace_extension(".level");
    std::ifstream in(source, std::ios::binary);
    if (!in) return fail(source.string() + " is missing");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    LevelSource::toLevelText(text.str(), error);
    if (!error.empty()) return fail(file + ": " + error);
    level = Level{Map::place, Map::inTown, Map::columns, {}};
    for (Int cell = 0; cell < static_cast<Int>(Map::map.size()); ++cell) {
        const Int value = Map::map[static_cast<std::size_t>(cell)];
        const Int type = Map::getSprite(value);
        if (type == 0) continue;
        Placed p{type, Map::getColumnFromCell(cell), Map::getRowFromCell(cell), Map::getFlag(value), {}, {}};
        if (auto it = Map::spriteProperties.find(cell); it != Map::spriteProperties.end() && it->second) {
            p.properties = *it->second;
        }
        if (auto it = Map::spriteLinkages.find(cell); it != Map::spriteLinkages.end()) p.links = it->second;
        level.objects.push_back(p);
    }
    return true;
}

// Starts the level screen on a stop as the game does, without building its
// texture packs, with the players coming in on the given side of a town.
inline std::shared_ptr<Game> start(const Stop& stop, Int side) {
    Game::currentArea = stop.area;
    Game::currentLevelSet = stop.set;
    Game::currentLevel = stop.level;
    Game::townEnterLocation = side;
    auto game = std::make_shared<Game>();
    game->start();
    auto built = Tilesheets::prerenderCallBack;
    stopPrerendering();
    if (built) built();
    return game;
}

// Runs frames of the level screen, drawing each as the frame driver does.
inline void frames(Game& game, int count) {
    for (int frame = 0; frame < count; ++frame) {
        game.update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game.draw();
    }
}

// The quest steps at which the quest scenes stand in their places.
inline void questScenesWaiting() {
    Quests::resetQuests();
    Quests::QUEST_TREEVALE = 2;
    Quests::QUEST_TREEVALE_OLDMAN = 2;
    Quests::QUEST_TREEVALE_FARMER = 1;
    Quests::QUEST_PIRATE = 5;
    Quests::QUEST_PIRATE_WHALE = 1;
    Quests::QUEST_PIRATE_LADY = 1;
    Quests::QUEST_PIRATE_BEARD = 1;
    Quests::QUEST_PIRATE_COLLECT = 1;
    Quests::QUEST_PIRATE_COLLECT_TARGET = 3;
    Quests::QUEST_WASTELAND_MRB = 1;
    Quests::QUEST_WASTELAND_PANCAKE = 1;
    Quests::QUEST_WASTELAND_SMALLDINO = 2;
    Quests::QUEST_WASTELAND_COLLECT = 1;
    Quests::QUEST_WASTELAND_COLLECT_TARGET = 3;
    Quests::QUEST_WASTELAND_ASSASSINATE = 1;
    Quests::QUEST_CRABLANTIS_SHELLS = 1;
    Quests::QUEST_CRABLANTIS_ESCORT = 1;
    Quests::QUEST_CRABLANTIS_COLLECT = 1;
    Quests::QUEST_CRABLANTIS_COLLECT_TARGET = 5;
    Quests::QUEST_CRABLANTIS_OLD_CRAB = 1;
    Quests::QUEST_CRABLANTIS_ASSASSINATE = 1;
    Quests::LEVEL_UBER_BOSS = 1;
    Quests::save();
}

// The world maps the game ships, and the level sets their locations name
// (area, set).
inline const std::vector<Int>& worldMaps() {
    static const std::vector<Int> maps = {900, 934, 935};
    return maps;
}

// Level sets whose locations already stand on a world map, hidden until the
// story reveals them, while their maps are still to be made (entering one
// leads back to the map). The set's designers take it off this list.
inline const std::set<std::pair<Int, Int>>& levelSetsToCome() {
    static const std::set<std::pair<Int, Int>> sets = {};
    return sets;
}

// The maps of a level set: map 1 up to the first that holds the set's ruby
// exit (a set has three to five), or to the last a set can have when none
// does. Found once per set and process: the shipped files do not change
// while the tests run, and the place graph's walk asks for a set's maps at
// every way that leads into it (each answer read every map of the set).
inline std::vector<Stop> mapsOf(Int area, Int set) {
    static std::map<std::pair<Int, Int>, std::vector<Stop>> found;
    if (auto it = found.find({area, set}); it != found.end()) return it->second;
    std::vector<Stop> maps;
    for (Int map = 1; map <= Levels::NUM_LEVELS; ++map) {
        maps.push_back({area, set, map});
        Level level;
        if (!read(maps.back(), level)) break;
        bool ruby = false;
        for (const auto& o : level.objects) ruby = ruby || o.type == Sprites::RUBY_EXIT;
        if (ruby) break;
    }
    found[{area, set}] = maps;
    return maps;
}

// The level sets the world maps' locations name whose maps are shipped.
inline std::set<std::pair<Int, Int>> levelSetsOnTheMaps() {
    std::set<std::pair<Int, Int>> sets;
    for (Int id : worldMaps()) {
        Level level;
        EXPECT_TRUE(read(place(id), level)) << id;
        for (const auto& o : level.objects) {
            if (o.type != Sprites::MAP_LOCATION) continue;
            const Int map = std::stoi(o.property("Map").empty() ? "1" : o.property("Map"));
            if (map >= 900) continue;
            const std::pair<Int, Int> set{std::stoi(o.property("Area").empty() ? "1" : o.property("Area")),
                                          std::stoi(o.property("Level Set").empty() ? "1" : o.property("Level Set"))};
            if (!levelSetsToCome().count(set)) sets.insert(set);
        }
    }
    return sets;
}

// The side of a town at which its players come in.
inline Int arrivalSide(const Level& level) {
    Int side = -1;
    for (const auto& o : level.objects) {
        if (o.type != Sprites::TOWN_ENTRANCE) continue;
        const Int own = o.flag == 2   ? TownEntrance::right
                        : o.flag == 3 ? TownEntrance::up
                        : o.flag == 4 ? TownEntrance::down
                                      : TownEntrance::left;
        if (own == TownEntrance::left) return own;
        if (side == -1) side = own;
    }
    return side == -1 ? TownEntrance::left : side;
}

// Every place of the place table, the arenas and the escape, and every map
// of the level sets the world maps name.
inline std::vector<Stop> everyStop() {
    std::vector<Stop> stops;
    for (Int id : Levels::PLACES)
        if (id >= 900) stops.push_back(place(id));
    for (Int id = 928; id <= 933; ++id) stops.push_back(place(id));
    for (const auto& [area, set] : levelSetsOnTheMaps())
        for (const auto& map : mapsOf(area, set)) stops.push_back(map);
    return stops;
}

}  // namespace shipped
