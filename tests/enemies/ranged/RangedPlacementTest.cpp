#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "world/Levels.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"

namespace {

using RangedPlacementTest = WorldTest;

struct Placed {
    Int type, column, row, flag;
};

// The objects of the given types in a shipped map of the object showcase (Demo).
std::vector<Placed> placedIn(const std::string& map, const std::set<Int>& types) {
    std::ifstream in(std::filesystem::path(LANTERN_BUILD_ASSETS) / "levels" / "Demo" / ("showcase_" + map + ".map"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(Levels::load(-1, text.str())) << map << ": " << Levels::lastError;
    std::vector<Placed> found;
    for (Int r = 0; r < Map::rows; ++r) {
        for (Int c = 0; c < Map::columns; ++c) {
            const Int value = Map::cellAt(c, r);
            if (types.count(Map::getSprite(value))) found.push_back({Map::getSprite(value), c, r, Map::getFlag(value)});
        }
    }
    return found;
}

// The showcase meets every ranged enemy and critter: critters in map 1 (columns
// 50 to 64), the squids on every mount, the throwers and the flyer in map 2,
// the cannon on the camera and the ghost near ground in map 3.
TEST_F(RangedPlacementTest, TheShowcasePlacesEveryRangedEnemyAndCritter) {
    std::set<Int> critters;
    for (const auto& p : placedIn("map1", {Sprites::CRITTER_SQUIRREL, Sprites::CRITTER_DOVE, Sprites::CRITTER_BEE})) {
        critters.insert(p.type);
        EXPECT_GE(p.column, 50);
        EXPECT_LE(p.column, 64);
    }
    EXPECT_EQ(critters.size(), 3u);

    std::set<Int> mounts, others;
    for (const auto& p : placedIn("map2", {Sprites::INK_TURRET, Sprites::INK_SPRAYER, Sprites::PIRATE_PROJECTILE,
                                           Sprites::BARREL_THROWER, Sprites::FLYING_PROJECTILE_ENEMY})) {
        if (p.type == Sprites::INK_TURRET) mounts.insert(p.flag);
        else others.insert(p.type);
    }
    EXPECT_EQ(mounts, (std::set<Int>{1, 2, 3, 4}));
    EXPECT_EQ(others.size(), 4u);

    const auto map3 = placedIn("map3", {Sprites::HOT_DOG_CANNON, Sprites::BLUE_GHOST});
    ASSERT_EQ(map3.size(), 2u);
    for (const auto& p : map3) {
        if (p.type == Sprites::HOT_DOG_CANNON) {
            auto props = Map::spriteProperties[Map::getCell(p.column, p.row)];
            ASSERT_TRUE(props);
            EXPECT_EQ((*props)["Include on camera[b]"], "true");
        } else {
            bool ground = false;
            for (Int dc = -5; dc <= 5; ++dc)
                for (Int dr = -5; dr <= 5; ++dr) ground = ground || Map::solid(p.column + dc, p.row + dr);
            EXPECT_TRUE(ground);
        }
    }
}

}  // namespace
