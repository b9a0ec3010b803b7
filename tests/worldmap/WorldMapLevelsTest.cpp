#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "world/Levels.h"
#include "world/ShippedLevelSupport.h"
#include "world/Sprites.h"
#include "worldmap/MapLocation.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

// The shipped world maps, read into the grid (their packs are not built).
class WorldMapLevelsTest : public WorldMapTest {
protected:
    void TearDown() override {
        Tilesheets::prerendering = false;
        Tilesheets::prerenderCallBack = nullptr;
        Tilesheets::toPreRender.clear();
        Tilesheets::releaseLoadingScreen();
        WorldMapTest::TearDown();
    }

    static void read(Int place) {
        Map::place = -1;
        ASSERT_TRUE(Levels::load(place)) << place;
        ASSERT_EQ(Map::place, place);
    }

    // The placed objects of a type, with their properties.
    static std::vector<std::pair<Int, std::shared_ptr<Map::Properties>>> placed(Int type) {
        std::vector<std::pair<Int, std::shared_ptr<Map::Properties>>> found;
        for (Int cell = 0; cell < static_cast<Int>(Map::map.size()); ++cell) {
            if (Map::getSprite(Map::map[static_cast<std::size_t>(cell)]) != type) continue;
            auto it = Map::spriteProperties.find(cell);
            found.emplace_back(cell, it == Map::spriteProperties.end() ? nullptr : it->second);
        }
        return found;
    }

    static std::string property(const std::shared_ptr<Map::Properties>& p, const std::string& key) {
        if (!p) return "";
        auto it = p->find(key);
        return it == p->end() ? "" : it->second;
    }
};

// Every point the token can appear at is open land, and every whale has land
// within three columns of its cell.
TEST_F(WorldMapLevelsTest, TokenPointsAreOnLandAndWhalesLieOffACoast) {
    const struct {
        Int place;
        std::vector<FloatPoint> points;
        std::vector<std::string> whales;
    } maps[] = {
        {900,
         {{5160, 2680}, {6120, 820}, {5400, 520}, {3800, 760}, {3240, 2260}, {3080, 920}, {2280, 3400},
          {4120, 3640}, {3080, 4920}, {3000, 680}, {810, 1240}, {3320, 1720}, {1000, 680}, {3240, 680},
          {1400, 1400}, {6920, 2120}, {880, 920}, {4200, 4120}, {1960, 1240}, {2120, 1000}},
         {"treevale", "pirate", "wastelands"}},
        {934, {{1960, 1240}, {3000, 680}, {810, 1240}, {3320, 1720}}, {"crablantis"}},
        {935,
         {{1000, 680}, {3240, 680}, {1400, 1400}, {2760, 1000}, {2280, 440}, {1720, 840}, {600, 1080}, {760, 1640}},
         {"moon"}},
    };
    for (const auto& m : maps) {
        read(m.place);
        for (const auto& p : m.points) {
            EXPECT_FALSE(Map::solid(Map::xToColumn(p.x), Map::yToRow(p.y))) << m.place << " " << p.x << "," << p.y;
        }
        EXPECT_EQ(placed(Sprites::PLAYER_MAP).size(), 1u) << m.place;
        std::vector<std::string> whales;
        for (const auto& [cell, props] : placed(Sprites::GENERIC_GAME_OBJECT)) {
            if (property(props, "Game Object") != "Mapwhale") continue;
            whales.push_back(property(props, "Name"));
            const Int column = Map::getColumnFromCell(cell), row = Map::getRowFromCell(cell);
            EXPECT_EQ(Map::getTile(Map::map[static_cast<std::size_t>(cell)]), 0) << "a whale lies in the sea";
            bool land = false;
            for (Int d = -3; d <= 3; ++d) land = land || (d != 0 && Map::getTile(Map::cellAt(column + d, row)) != 0);
            EXPECT_TRUE(land) << m.place << " " << whales.back();
        }
        EXPECT_EQ(whales, m.whales) << m.place;
    }
}

// Every location's Name keys the quest value the story reads and writes: a
// level set's is area, "0", set (so its value is the one its ruby exit
// sets), and every other place's is a value of the quest table, but for the
// few places the table has none for (on the maps only a later story
// reaches). A new game can enter only the lighthouse on the main map;
// everything else waits for the story to reveal or unlock it. The guide's
// harbours lead to the robot head.
TEST_F(WorldMapLevelsTest, LocationNamesKeyTheStorysValuesAndANewGameOpensOnlyTheLighthouse) {
    // Places without a value of their own in the quest table: each stands
    // on a map reached only later in the story.
    const std::vector<std::string> noValue = {"crablantis", "ghosttown"};
    const struct {
        Int place;
        std::vector<std::string> names, openInANewGame;
    } maps[] = {
        {900,
         {"101", "102", "103", "104", "105", "201", "202", "203", "204", "205", "301", "302", "303", "304", "305",
          "lighthouse", "port", "port_arena", "port_boss", "robothead", "sandcastle", "treevale", "treevale_boss",
          "uber_arena", "uber_boss", "ubertown"},
         {"lighthouse"}},
        {934,
         {"401", "402", "403", "404", "405", "crablantis", "crablantis_arena", "crablantis_stoney_head"},
         {"crablantis"}},
        {935, {"501", "502", "503", "504", "505", "ghosttown", "moon_arena"}, {"ghosttown"}},
    };
    for (const auto& m : maps) {
        read(m.place);
        std::vector<std::string> names, open;
        for (const auto& [cell, props] : placed(Sprites::MAP_LOCATION)) {
            const std::string name = property(props, "Name");
            names.push_back(name);
            std::string value = "LEVEL_" + name;
            for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const Int map = std::stoi(property(props, "Map").empty() ? "1" : property(props, "Map"));
            if (map < 900) {
                EXPECT_EQ(name, (property(props, "Area").empty() ? "1" : property(props, "Area")) + "0" +
                                    (property(props, "Level Set").empty() ? "1" : property(props, "Level Set")))
                    << "a level set's location is named after its ruby exit's value";
            }
            const auto quest = Quests::getByName(value);
            if (std::count(noValue.begin(), noValue.end(), name)) {
                EXPECT_FALSE(quest.has_value()) << name;
                open.push_back(name);
                continue;
            }
            ASSERT_TRUE(quest.has_value()) << name << " keys no quest value, so nothing gates it";
            // A new game starts every place value at -1 but the lighthouse's.
            if (value == "LEVEL_LIGHTHOUSE") open.push_back(name);
            // The tree boss place stands at its return point, (6920, 2120).
            if (name == "treevale_boss") {
                EXPECT_EQ(cell, Map::getCell(86, 26));
                EXPECT_EQ(property(props, "Map"), "922");
            }
        }
        std::sort(names.begin(), names.end());
        std::sort(open.begin(), open.end());
        EXPECT_EQ(names, m.names) << m.place;
        EXPECT_EQ(open, m.openInANewGame) << m.place;
    }
    read(900);
    std::vector<std::string> harbours;
    for (const auto& [cell, props] : placed(Sprites::GENERIC_GAME_OBJECT)) {
        const std::string cls = property(props, "Game Object");
        if (cls.rfind("Mapport", 0) == 0) harbours.push_back(cls);
    }
    EXPECT_EQ(std::count(harbours.begin(), harbours.end(), "Mapport"), 2);
    EXPECT_EQ(std::count(harbours.begin(), harbours.end(), "Mapport_wastelands"), 2);
    EXPECT_EQ(std::count(harbours.begin(), harbours.end(), "Mapport_treevale"), 2);
}

// Outside the grid no cell is solid: every world map is ringed by cells the
// token cannot cross, or it walks off the map, past the camera's bounds.
TEST_F(WorldMapLevelsTest, EveryWorldMapIsRingedByCellsTheTokenCannotCross) {
    for (const Int place : {900, 934, 935}) {
        read(place);
        std::vector<std::pair<Int, Int>> ring;
        for (Int c = 0; c < Map::columns; ++c) ring.insert(ring.end(), {{c, 0}, {c, Map::rows - 1}});
        for (Int r = 0; r < Map::rows; ++r) ring.insert(ring.end(), {{0, r}, {Map::columns - 1, r}});
        for (const auto& [c, r] : ring) EXPECT_TRUE(Map::solid(c, r)) << place << " column " << c << " row " << r;
    }
}


// The shipped main map on a level screen of its own, its first token walked
// with a held direction.
class WorldMapWalkTest : public WorldMapLevelsTest {
protected:
    std::shared_ptr<Game> game;

    void startAt(Float x, Float z) { startOn(MapPlayer::MAIN_MAP, x, z); }

    // The world map `place` (900, 934 or 935) with the token continued at
    // the ground point (x, z).
    void startOn(Int place, Float x, Float z) {
        const char* file = place == 934 ? "crablantis" : place == 935 ? "moon" : "worldmap";
        Game::currentLevel = place;
        MapPlayer::mapPosition = FloatPoint{x, z};
        game = ShippedLevel::start(ShippedLevel::read(std::string("levels/WorldMap/") + file + ".map"));
        ASSERT_TRUE(game) << Levels::lastError;
        ASSERT_EQ(Map::place, place);
        ASSERT_EQ(MapPlayer::mapplayers.size(), 1u);
    }

    // Where the token's feet are drawn on the stage, the zoom of the world
    // layer about the stage's centre included.
    static FloatPoint onStage(const GameObject& token) {
        const Float zoom = Main::PARENT ? Main::PARENT->scaleX : 1;
        return {Main::STAGE_HCENTRE + (token.x - Map::cameraLeft - Main::STAGE_HCENTRE) * zoom,
                Main::STAGE_VCENTRE + (token.y + token.z - Map::cameraTop - Main::STAGE_VCENTRE) * zoom};
    }
};

// South of the lake, and in every other direction, the token walks until
// land ends and the camera keeps it, head and feet, on the stage all the way,
// and the coin counter with it.
TEST_F(WorldMapWalkTest, TheCameraKeepsTheTokenInViewToEveryEdgeOfTheLand) {
    constexpr Int SECONDS = 60;
    constexpr Float TOKEN_HEIGHT = 70;
    const struct {
        const char* way;
        bool Controller::*key;
    } ways[] = {{"south", &Controller::D_DOWN}, {"west", &Controller::D_LEFT}, {"east", &Controller::D_RIGHT}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // From the harbour south of the lake.
        startAt(45 * 80 + 40, 44 * 80 + 40);
        auto token = MapPlayer::mapplayers.front();
        ShippedLevel::play(*game, 2 * SECONDS);
        (*pad).*way.key = true;
        // Land ends within twelve seconds of walking every way.
        FloatPoint oneSecondBefore{};
        for (int frame = 0; frame < 12 * SECONDS; ++frame) {
            if (frame == 11 * SECONDS) oneSecondBefore = {token->x, token->z};
            game->update();
            const FloatPoint feet = onStage(*token);
            ASSERT_TRUE(feet.x > 0 && feet.x < Main::STAGE_WIDTH && feet.y - TOKEN_HEIGHT > 0 &&
                        feet.y < Main::STAGE_HEIGHT)
                << "frame " << frame << ": token at (" << token->x << ", " << token->z << ") drawn at (" << feet.x
                << ", " << feet.y << ")";
            // The token, drawn while on screen, draws the coin counter.
            ASSERT_EQ(Sprites::onScreen(token.get()), Sprites::ON_SCREEN) << "frame " << frame;
        }
        (*pad).*way.key = false;
        EXPECT_EQ(oneSecondBefore, (FloatPoint{token->x, token->z})) << "the token stands at the edge of the land";
        EXPECT_TRUE(token->x > 0 && token->x < Map::columns * 80 && token->z > 0 && token->z < Map::rows * 80);
        Sprites::clearAll();
    }
}

// A Continue puts the token where the save left it: beside the place it last
// entered (the hop ends 40 below the pad's point). Without a key pressed the
// token shows itself there on frame 60, on the stage, with the money rows.
TEST_F(WorldMapWalkTest, AContinuedTokenShowsWithoutMovingBesideEveryPlace) {
    startAt(0, 0);
    std::vector<FloatPoint> saved;
    for (const auto& location : MapLocation::maplocations) saved.push_back({location->x, location->z + 40});
    Sprites::clearAll();
    ASSERT_GE(saved.size(), 10u);
    for (const FloatPoint point : saved) {
        SCOPED_TRACE("saved at (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
        startAt(point.x, point.y);
        auto token = MapPlayer::mapplayers.front();
        ShippedLevel::play(*game, 60);
        ASSERT_TRUE(token->visible);
        EXPECT_EQ(Sprites::onScreen(token.get()), Sprites::ON_SCREEN) << "drawn, with the money rows";
        const FloatPoint feet = onStage(*token);
        EXPECT_TRUE(feet.x > 0 && feet.x < Main::STAGE_WIDTH && feet.y > 0 && feet.y < Main::STAGE_HEIGHT)
            << "drawn at (" << feet.x << ", " << feet.y << ")";
        Sprites::clearAll();
    }
}

// A token continued at any return point (a save written on the visit to
// its place holds the point), or where the kept save beside the wastelands
// boss place holds it, stands in open ground: held each way, it walks on for
// three tiles and more, unless the land ends (the sea, the map's edge)
// sooner. No wall of the land (woods) stands within three tiles of it in
// any of the four directions: a newcomer holding a direction must not find
// the token stopped at once.
TEST_F(WorldMapWalkTest, ATokenWalksOffEveryReturnPointEveryWayTheLandGoesOn) {
    constexpr Int REACH = 3;
    const struct {
        const char* way;
        bool Controller::*key;
        Int dc, dr;
    } ways[] = {{"east", &Controller::D_RIGHT, 1, 0},
                {"west", &Controller::D_LEFT, -1, 0},
                {"north", &Controller::D_UP, 0, -1},
                {"south", &Controller::D_DOWN, 0, 1}};
    // The kept save's point, as it stands in the save.
    std::ifstream in(std::string(LANTERN_TEST_DATA) + "/../playthrough/campaign/wastelands-boss.save");
    const std::string save((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto saved = [&](const std::string& name) {
        const auto at = save.find(name + ",");
        return at == std::string::npos ? -1.0 : std::strtod(save.c_str() + at + name.size() + 1, nullptr);
    };
    std::vector<MapPlayer::ReturnPoint> points = MapPlayer::returnPoints();
    points.push_back({0, {saved("MAP_LOCATION_X"), saved("MAP_LOCATION_Y")}, MapPlayer::MAIN_MAP});
    ASSERT_GT(points.back().ground.x, 0) << "the kept save holds its map position";
    for (const auto& point : points) {
        SCOPED_TRACE("the point of place " + std::to_string(point.place) + " (0: the kept save's) at (" +
                     std::to_string(point.ground.x) + ", " + std::to_string(point.ground.y) + ") on " +
                     std::to_string(point.map));
        startOn(point.map, point.ground.x, point.ground.y);
        auto token = MapPlayer::mapplayers.front();
        // Appeared, and done climbing out: it walks.
        ShippedLevel::play(*game, 2 * MapPlayer::APPEAR_FRAME);
        const FloatPoint start{token->x, token->z};
        const Int column = Map::xToColumn(start.x), row = Map::yToRow(start.y);
        for (const auto& way : ways) {
            // The cells ahead: open land, then the land's end or a wall.
            Int open = 0;
            bool wall = false;
            for (Int k = 1; k <= REACH && !wall; ++k) {
                const Int c = column + k * way.dc, r = row + k * way.dr;
                if (!Map::solid(c, r)) {
                    ++open;
                    continue;
                }
                const bool landsEnd = !Map::tileOnMap(c, r) || Map::getTile(Map::cellAt(c, r)) == 0;
                if (landsEnd) break;
                wall = true;
            }
            EXPECT_FALSE(wall) << way.way << ": a wall " << open + 1 << " tiles from the point";
            if (open < REACH) continue;
            token->x = start.x;
            token->z = start.y;
            token->vx = token->vz = 0;
            (*pad).*way.key = true;
            ShippedLevel::play(*game, 45);
            (*pad).*way.key = false;
            const Float moved = way.dc * (token->x - start.x) + way.dr * (token->z - start.y);
            EXPECT_GT(moved, 200) << way.way << ": from (" << start.x << ", " << start.y << ") to (" << token->x
                                  << ", " << token->z << ")";
            token->vx = token->vz = 0;
        }
        Sprites::clearAll();
    }
}

}  // namespace
