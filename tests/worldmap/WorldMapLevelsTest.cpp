#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Tilesheets.h"
#include "world/Levels.h"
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
        {935, {{1000, 680}, {3240, 680}, {1400, 1400}}, {"moon"}},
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
// few places the table has none for. A new game can enter only the
// lighthouse and those places; everything else waits for the story to reveal
// or unlock it. The guide's harbours lead to the robot head.
TEST_F(WorldMapLevelsTest, LocationNamesKeyTheStorysValuesAndANewGameOpensOnlyTheLighthouse) {
    // Places without a value of their own in the quest table.
    const std::vector<std::string> noValue = {"sandcastle", "robothead", "crablantis", "ghosttown"};
    const struct {
        Int place;
        std::vector<std::string> names, openInANewGame;
    } maps[] = {
        {900,
         {"101", "102", "103", "104", "105", "201", "301", "lighthouse", "port", "port_arena", "port_boss", "robothead",
          "sandcastle", "treevale", "treevale_boss", "uber_arena", "uber_boss", "ubertown"},
         {"lighthouse", "robothead", "sandcastle"}},
        {934, {"401", "crablantis", "crablantis_arena", "crablantis_stoney_head"}, {"crablantis"}},
        {935, {"ghosttown", "moon_arena"}, {"ghosttown"}},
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

}  // namespace
