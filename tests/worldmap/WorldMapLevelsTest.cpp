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

// A new game can enter the forest, Treevale, the lighthouse, the sand castle
// and the harbour and wastelands bosses; the story places are hidden or
// padlocked until their quests reveal them; the guide's harbours lead to the
// robot head.
TEST_F(WorldMapLevelsTest, TheMainMapsLocationsAndHarbours) {
    read(900);
    std::vector<std::string> names;
    for (const auto& [cell, props] : placed(Sprites::MAP_LOCATION)) {
        names.push_back(property(props, "Name"));
        // The tree boss place stands at its return point, (6920, 2120).
        if (names.back() == "treevale_boss") {
            EXPECT_EQ(cell, Map::getCell(86, 26));
            EXPECT_EQ(property(props, "Map"), "922");
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"102", "201", "301", "forest", "lighthouse", "pirateboss", "port",
                                               "port_arena", "robothead", "sandcastle", "treevale_boss",
                                               "treevaletown", "uber_arena", "ubertown", "wastelands_boss"}));
    for (const char* free : {"forest", "treevaletown", "pirateboss", "wastelands_boss", "sandcastle", "robothead"}) {
        EXPECT_FALSE(Quests::getByName("LEVEL_" + std::string(free)).has_value()) << free;
    }
    for (const char* revealed : {"treevale_boss", "102", "201", "301", "port", "port_arena", "uber_arena", "ubertown"}) {
        std::string value = "LEVEL_" + std::string(revealed);
        for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(Quests::getByName(value).has_value()) << revealed;
    }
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
