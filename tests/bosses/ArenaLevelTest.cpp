// The shipped Treevale arena and its town, read from the built level files
// (not placed): the circle of the arena town leads to the arena, whose
// director plays the "treevale" script at spawn points and path nodes that
// the script names, and opens a door before the way back to the town.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/Arena_Director.h"
#include "bosses/RubyBox.h"
#include "bosses/Spawner.h"
#include "world/ClassRegistry.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/WorldTestSupport.h"

namespace {

class ArenaLevelTest : public WorldTest {
protected:
    static std::string builtText(const std::string& path) {
        std::ifstream in(std::filesystem::path(LANTERN_BUILD_ASSETS) / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The cells holding objects of that type id, in cell order.
    static std::vector<Int> cellsOfType(Int type) {
        std::vector<Int> cells;
        for (std::size_t i = 0; i < Map::map.size(); ++i)
            if (((Map::map[i] >> 8) & 0xFF) == type) cells.push_back(static_cast<Int>(i));
        return cells;
    }

    static std::string property(Int cell, const std::string& key) {
        auto it = Map::spriteProperties.find(cell);
        if (it == Map::spriteProperties.end() || !it->second) return "";
        auto found = it->second->find(key);
        return found == it->second->end() ? "" : found->second;
    }

    static std::vector<Int> links(Int cell) {
        auto it = Map::spriteLinkages.find(cell);
        return it == Map::spriteLinkages.end() ? std::vector<Int>{} : it->second;
    }
};

TEST_F(ArenaLevelTest, TheArenaTownsCircleLeadsIntoTheArenaAndItsWayOutBack) {
    EXPECT_EQ(Levels::fileFor(928), "levels/Arenas/treevale.map");
    ASSERT_TRUE(Levels::load(-1, builtText("levels/Towns/treevalearena.map"))) << Levels::lastError;
    auto circles = cellsOfType(Sprites::ARENA_ENTRANCE);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(property(circles[0], "Map"), "928");

    auto script = Arena_Director::parseScript(builtText("scripts/arena/treevale.xml"), "treevale.xml");
    ASSERT_NE(script, nullptr);
    Arena_Director reader;
    reader.XMLData = script;
    reader.parseXML();

    ASSERT_TRUE(Levels::load(-1, builtText("levels/Arenas/treevale.map"))) << Levels::lastError;
    EXPECT_EQ(Map::inTown, 0);
    auto directors = cellsOfType(Sprites::ARENA_DIRECTOR);
    ASSERT_EQ(directors.size(), 1u);
    EXPECT_EQ(property(directors[0], "Script"), "treevale");
    auto doors = links(directors[0]);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ((Map::map[static_cast<std::size_t>(doors[0])] >> 8) & 0xFF, Sprites::DOOR);

    std::set<std::string> ids;
    for (Int cell : cellsOfType(Sprites::ARENA_SPAWNER)) ids.insert(property(cell, "Id"));
    EXPECT_EQ(ids.size(), 3u);
    std::set<std::string> nodes;
    for (Int cell : cellsOfType(Sprites::PATH_NODE))
        if (!links(cell).empty()) nodes.insert(property(cell, "name"));
    for (const auto& round : reader.rounds) {
        for (const auto& entry : round) {
            if (entry.isTrigger) EXPECT_TRUE(nodes.count(entry.spawn_id)) << entry.spawn_id;
            else EXPECT_TRUE(ids.count(entry.spawn_id)) << entry.spawn_id;
        }
    }

    bool wayBack = false;
    for (Int cell : cellsOfType(Sprites::TOWN_ENTRANCE))
        if (property(cell, "Destination") == "904") wayBack = true;
    EXPECT_TRUE(wayBack);
}

// Before the fight, a player more than the box's reach away from the ruby box
// flies back to the world map. The place is walled in on the right within
// that reach, so walking right never leaves; the way out is to the left,
// past the arrival point. The boss's scene nodes lie inside the walls.
TEST_F(ArenaLevelTest, TheTreeBossPlaceIsWalledInOnTheRightWithinTheRubyBoxsReach) {
    ASSERT_TRUE(Levels::load(-1, builtText("levels/Bosses/treevale.map"))) << Levels::lastError;
    Int boss = -1, entrance = -1;
    for (Int cell : cellsOfType(96))
        if (property(cell, "Game Object") == "Boss_treevale") boss = cell;
    auto entrances = cellsOfType(1);
    ASSERT_NE(boss, -1);
    ASSERT_EQ(entrances.size(), 1u);
    entrance = entrances[0];
    const Int bossColumn = boss % Map::columns, row = boss / Map::columns;
    Int wall = bossColumn + 1;
    while (wall < Map::columns && !Map::solid(wall, row)) ++wall;
    ASSERT_LT(wall, Map::columns);
    // The box stands at the tree's feet; the farthest a player gets is the
    // wall's face.
    EXPECT_LT(Map::columnToX(wall) - Map::columnToX(bossColumn), RubyBox::LEAVE_DISTANCE);
    for (Int r = 0; r <= row; ++r) EXPECT_TRUE(Map::solid(wall, r)) << "a gap over the wall at row " << r;
    // Left of the arrival point the box's reach ends: that is the way out.
    EXPECT_GT(Map::columnToX(bossColumn) - Map::columnToX(1), RubyBox::LEAVE_DISTANCE);
    EXPECT_LT(entrance % Map::columns, bossColumn);
    for (Int node : cellsOfType(91)) EXPECT_LT(node % Map::columns, wall) << property(node, "name");
}

// The moon's arena is the campaign's last fight: its circle is there once
// every moon set is finished, and a sign by the way to it says why it is
// not. In the arena the talk that ends the story stands past the door the
// last round opens, before the way back up: the players come to it only
// once the arena is won, and cannot leave without passing it.
TEST_F(ArenaLevelTest, TheMoonsCircleWaitsForTheMoonRoadAndTheStoryEndsPastTheArenasDoor) {
    ASSERT_TRUE(Levels::load(-1, builtText("levels/Towns/moonarena.map"))) << Levels::lastError;
    auto circles = cellsOfType(Sprites::ARENA_ENTRANCE);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(property(circles[0], "Map"), "932");
    EXPECT_EQ(property(circles[0], "Condition Variable"), "MOON_SETS_LEFT");
    EXPECT_EQ(property(circles[0], "Condition Value"), "0");
    auto signs = cellsOfType(Sprites::NPC_TALK);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(property(signs[0], "Script Folder") + "/" + property(signs[0], "Script"), "moon/arena");

    ASSERT_TRUE(Levels::load(-1, builtText("levels/Arenas/moon.map"))) << Levels::lastError;
    auto directors = cellsOfType(Sprites::ARENA_DIRECTOR);
    ASSERT_EQ(directors.size(), 1u);
    auto doors = links(directors[0]);
    ASSERT_EQ(doors.size(), 1u);
    auto talks = cellsOfType(Sprites::NPC_TALK);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(property(talks[0], "Script Folder") + "/" + property(talks[0], "Script"), "moon/victory");
    Int wayOut = -1;
    for (Int cell : cellsOfType(Sprites::TOWN_ENTRANCE))
        if (property(cell, "Destination") == "920") wayOut = cell;
    ASSERT_NE(wayOut, -1);
    const Int door = doors[0] % Map::columns, talk = talks[0] % Map::columns, out = wayOut % Map::columns;
    EXPECT_LT(door, talk) << "the talk stands past the door";
    EXPECT_LT(talk, out) << "before the way out";
    EXPECT_EQ(talks[0] / Map::columns, wayOut / Map::columns) << "on the way out's floor";

    // The closing scene's actors wait in the back room with the talk: the
    // villain and the players' dad, named as the talk's lines name them.
    std::set<std::string> actors;
    for (Int cell : cellsOfType(Sprites::TOWN_FOLK)) {
        EXPECT_GT(cell % Map::columns, door) << property(cell, "Name") << " stands in the fight, not past the door";
        EXPECT_EQ(cell / Map::columns, wayOut / Map::columns) << property(cell, "Name") << " off the floor";
        actors.insert(property(cell, "Name") + ":" + property(cell, "Rig"));
    }
    EXPECT_EQ(actors, (std::set<std::string>{"mrb:mrb", "dad:playerdad"}));
}

// The last fight's rounds, read back as the director reads them: every round
// brings both of the moon's walkers and the rounds rise in walkers; each
// later round opens with a kind of the moon not met before, alone (the next
// entry waits for the arena to stand clear), gives health back as its banner
// begins, and the flying kinds come in from high over the floor; the last
// round ends with the moon's flying axe alone; the pouncer (it never falls)
// stays out; and every entry names a spawn point (or, for a trigger, a path
// node) the arena has.
TEST_F(ArenaLevelTest, TheMoonArenasRoundsBringTheMoonsCastRisingToTheEnd) {
    ASSERT_TRUE(Levels::load(-1, builtText("levels/Arenas/moon.map"))) << Levels::lastError;
    std::set<std::string> spawnIds, nodes;
    std::map<std::string, Int> spawnRow;
    for (Int cell : cellsOfType(Sprites::ARENA_SPAWNER)) {
        spawnIds.insert(property(cell, "Id"));
        spawnRow[property(cell, "Id")] = cell / Map::columns;
    }
    for (Int cell : cellsOfType(Sprites::PATH_NODE)) nodes.insert(property(cell, "name"));

    auto director = std::make_shared<Arena_Director>();
    director->XMLData = Arena_Director::parseScript(builtText("scripts/arena/moon.xml"), "moon.xml");
    ASSERT_NE(director->XMLData, nullptr);
    director->parseXML();
    ASSERT_EQ(director->rounds.size(), 3u);
    ASSERT_EQ(director->roundHeals.size(), 3u);
    const std::string small = ClassRegistry::PACKAGE + "Enemy_Moon_Small";
    const std::string big = ClassRegistry::PACKAGE + "Enemy_Moon_Big";
    const std::string chest = ClassRegistry::PACKAGE + "Chest";
    const std::set<std::string> flyingKinds = {ClassRegistry::PACKAGE + "FlyingSwingingAxe",
                                               ClassRegistry::PACKAGE + "FlyingProjectileEnemy"};
    const Int floorRow = spawnRow["left"];
    std::set<std::string> met;
    std::size_t previous = 0, total = 0;
    for (std::size_t r = 0; r < director->rounds.size(); ++r) {
        const auto& round = director->rounds[r];
        std::size_t smalls = 0, bigs = 0;
        std::set<std::string> kinds;
        for (const Spawner& s : round) {
            if (s.isTrigger) {
                EXPECT_TRUE(nodes.count(s.spawn_id)) << "round " << r + 1 << ": no path node " << s.spawn_id;
                continue;
            }
            EXPECT_TRUE(spawnIds.count(s.spawn_id)) << "round " << r + 1 << ": no spawn point " << s.spawn_id;
            const std::string type = s.classType.value_or("");
            EXPECT_TRUE(ClassRegistry::canCreate(type)) << "round " << r + 1 << ": no class " << type;
            EXPECT_NE(type, ClassRegistry::PACKAGE + "Pouncer") << "round " << r + 1 << " would never end";
            if (flyingKinds.count(type)) {
                EXPECT_LE(spawnRow[s.spawn_id], floorRow - 3) << "round " << r + 1 << ": " << type << " not from above";
            }
            smalls += type == small;
            bigs += type == big;
            if (type != chest) kinds.insert(type);
        }
        EXPECT_GT(smalls, 0u) << "round " << r + 1 << " without the small walkers";
        EXPECT_GT(bigs, 0u) << "round " << r + 1 << " without the big walkers";
        EXPECT_GT(smalls + bigs, previous) << "round " << r + 1 << " no harder than the one before";
        if (r > 0) {
            ASSERT_GE(round.size(), 2u);
            const std::string first = round[0].classType.value_or("");
            EXPECT_FALSE(met.count(first)) << "round " << r + 1 << " opens with no newcomer but " << first;
            EXPECT_GT(round[1].rest, 0) << "round " << r + 1 << ": its newcomer does not come alone";
            EXPECT_GE(director->roundHeals[r], 30) << "round " << r + 1 << " met with the last round's wounds";
        }
        met.insert(kinds.begin(), kinds.end());
        previous = smalls + bigs;
        total += smalls + bigs;
    }
    EXPECT_GT(total, 9u) << "the last fight no bigger than three rounds of three";
    EXPECT_TRUE(met.count(ClassRegistry::PACKAGE + "BlueGhost")) << "no ghost in the moon's last fight";
    // The moon's flying axe, new to the fight, comes alone at the last
    // round's end (once the arena has stood clear), from high over the floor.
    const Spawner& last = director->rounds.back().back();
    EXPECT_EQ(last.classType.value_or(""), ClassRegistry::PACKAGE + "FlyingSwingingAxe");
    EXPECT_GT(last.rest, 0) << "the axe does not come alone";
}

}  // namespace
