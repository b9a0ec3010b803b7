#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "bosses/Boss_wastelands.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "world/Flags.h"
#include "world/Levels.h"
#include "world/WorldTestSupport.h"

namespace {

// The shipped wastelands boss place and the town after it, read into the
// grid (their packs are not built).
class WastelandsLevelsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
    }
    void TearDown() override {
        Tilesheets::prerendering = false;
        Tilesheets::prerenderCallBack = nullptr;
        Tilesheets::toPreRender.clear();
        Tilesheets::releaseLoadingScreen();
        WorldTest::TearDown();
        Map::place = 1;
    }

    static void read(Int place) {
        Map::place = -1;
        ASSERT_TRUE(Levels::load(place)) << place << ": " << Levels::lastError;
        ASSERT_EQ(Map::place, place);
    }

    struct Placed {
        Int column, row;
        std::map<std::string, std::string> properties;
    };
    static std::vector<Placed> placed(Int type) {
        std::vector<Placed> found;
        for (Int cell = 0; cell < static_cast<Int>(Map::map.size()); ++cell) {
            if (Map::getSprite(Map::map[static_cast<std::size_t>(cell)]) != type) continue;
            Placed p{Map::getColumnFromCell(cell), Map::getRowFromCell(cell), {}};
            if (auto it = Map::spriteProperties.find(cell); it != Map::spriteProperties.end() && it->second) {
                p.properties = *it->second;
            }
            found.push_back(p);
        }
        return found;
    }
};

// Place 924: the entrance at the left, the boss by class name, road blocks
// "1" to "4" left to right and "5" beyond, all over the ground whose surface
// is at y 1440 (where the fists land; the boss runs at 1220 and above).
TEST_F(WastelandsLevelsTest, TheBossPlaceHasItsEntranceBossAndNodesInOrderOverTheGround) {
    read(924);
    const auto entrances = placed(Sprites::ENTRANCE);
    ASSERT_EQ(entrances.size(), 1u);
    const auto bosses = placed(Sprites::GENERIC_GAME_OBJECT);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0].properties.at("Game Object"), "Boss_wastelands");
    std::map<std::string, Int> columns;
    for (const auto& node : placed(Sprites::PATH_NODE)) columns[node.properties.at("name")] = node.column;
    ASSERT_EQ(columns.size(), 5u);
    Int previous = entrances[0].column;
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        ASSERT_TRUE(columns.count(name)) << name;
        EXPECT_GT(columns[name], previous) << name;
        previous = columns[name];
        const Int c = columns[name];
        EXPECT_FALSE(Map::solid(c, 17)) << name;
        EXPECT_TRUE(Map::solid(c, 18)) << name << ": ground at y 1440";
    }
    EXPECT_GT(Map::getColumnFromCell(static_cast<Int>(Map::map.size()) - 1), columns["5"]);

    // The camera stays locked at "4" through the stand, so the screen ends a
    // stage width past it; right of the boss standing at "5" the players need
    // at least half a screen to outrun the fists that track them.
    Boss_wastelands boss;
    const Float bossRight = columns["5"] * Map::TILE_SIZE + boss.width / 2.0;
    const Float screenRight = columns["4"] * Map::TILE_SIZE + Main::STAGE_WIDTH;
    EXPECT_GE(screenRight - bossRight, Main::STAGE_HCENTRE);
}

// The road blocks are seen before the beast reaches them: a rock pile stands
// on the ground behind the action a few tiles past each road block's node,
// where the stuck beast's head meets it, and none stands elsewhere.
TEST_F(WastelandsLevelsTest, EachRoadBlockIsARockPileSeenOnTheRoadAhead) {
    read(924);
    std::map<std::string, Int> nodes;
    for (const auto& node : placed(Sprites::PATH_NODE)) nodes[node.properties.at("name")] = node.column;
    const auto piles = placed(Sprites::SCENERY_0 + 2);
    ASSERT_EQ(piles.size(), 4u);
    for (const char* name : {"1", "2", "3", "4"}) {
        bool seen = false;
        for (const auto& pile : piles) {
            const Int past = pile.column - nodes[name];
            if (past < 3 || past > 6) continue;
            seen = true;
            EXPECT_TRUE(Map::solid(pile.column, pile.row + 1)) << name << ": the pile stands on the ground";
            EXPECT_EQ(Map::getFlag(Map::cellAt(pile.column, pile.row)), Flags::LAYER_THREE) << name;
        }
        EXPECT_TRUE(seen) << "road block " << name;
    }
}

// Place 913: a town whose edges lead to the Crablantis world map, where its
// return point lies, but the top edge, which leads up to its shop.
TEST_F(WastelandsLevelsTest, TheTownAfterTheBossLeadsToItsWorldMap) {
    read(913);
    EXPECT_EQ(Map::inTown, 1);
    const auto edges = placed(Sprites::TOWN_ENTRANCE);
    EXPECT_EQ(edges.size(), 4u);
    for (const auto& edge : edges) {
        EXPECT_EQ(edge.properties.at("Destination"), edge.row == 1 ? "914" : "934") << edge.column << "," << edge.row;
    }
}

}  // namespace
