#include <gtest/gtest.h>

#include "effects/Lighthouse.h"
#include "effects/Water.h"
#include "levelobjects/Door.h"
#include "levelobjects/Switch.h"
#include "levelobjects/TestDummy.h"
#include "platform/Assets.h"
#include "skeletal/runtime/RigObject.h"
#include "world/ClassRegistry.h"
#include "world/GenericGameObject.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"

namespace {

class MapPlacingTest : public WorldTest {
protected:
    static void setObject(Int column, Int row, Int type) { Map::updateCell(Map::getCell(column, row), 1, type); }

    static std::vector<std::pair<Int, Int>> waterCells() {
        std::vector<std::pair<Int, Int>> cells;
        // The placed cell: a started surface's box reaches right from it and
        // its y is the bottom edge of the surface row.
        for (const auto& w : Water::waters) {
            cells.emplace_back(Map::xToColumn(w->x - (w->width / 2.0 - 40)), Map::yToRow(w->y - 1));
        }
        return cells;
    }

    template <class T>
    static std::shared_ptr<T> findFirst() {
        for (const auto& o : Sprites::sprite) {
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        }
        return nullptr;
    }
};

TEST_F(MapPlacingTest, WaterSurfacesStartAtTheUpperLeftOfEachBody) {
    // A body three wide and two deep against a wall: one surface at its top
    // left cell, with y at that cell's bottom edge.
    for (Int r = 3; r <= 7; ++r) setTile(2, r, 26);
    // Walled on the right too: a surface spans its row up to the next solid
    // cell, open air included.
    setTile(6, 5, 26);
    setTile(6, 6, 26);
    for (Int c = 3; c <= 5; ++c) {
        setTile(c, 5, Map::TILE_WATER_FILL);
        setTile(c, 6, Map::TILE_WATER_FILL);
    }
    // Two bodies on one row split by a solid cell.
    setTile(10, 5, Map::TILE_WATER_FILL);
    setTile(11, 5, 26);
    setTile(12, 5, Map::TILE_WATER_FILL);
    // Water whose left neighbour lies under a solid ceiling starts a surface
    // where the ceiling ends.
    setTile(15, 7, Map::TILE_WATER_FILL);
    setTile(16, 7, Map::TILE_WATER_FILL);
    setTile(15, 6, 26);
    Map::placeSprites();
    auto cells = waterCells();
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<std::pair<Int, Int>>{{3, 5}, {10, 5}, {12, 5}, {16, 7}}));
    ASSERT_FALSE(Water::waters.empty());
    EXPECT_EQ(Water::waters.front()->y, 6 * 80);
}

TEST_F(MapPlacingTest, WorldMapsGetNoWater) {
    Map::place = 900;
    setTile(3, 5, Map::TILE_WATER_FILL);
    Map::placeSprites();
    EXPECT_TRUE(Water::waters.empty());
}

// Defaults given to cells when a level is read become each cell's own map
// when the cell's object is placed, and the object holds that very map.
TEST_F(MapPlacingTest, PlacedObjectsShareTheirCellsDefaultProperties) {
    setObject(4, 4, Sprites::DOOR);
    setObject(6, 4, Sprites::DOOR);
    Map::checkSpritePropertiesExist();
    Map::placeSprites();
    std::vector<std::shared_ptr<Door>> doors;
    for (const auto& object : Sprites::sprite)
        if (auto door = std::dynamic_pointer_cast<Door>(object)) doors.push_back(door);
    ASSERT_EQ(doors.size(), 2u);
    for (const auto& door : doors) {
        ASSERT_TRUE(door->properties);
        EXPECT_EQ(door->properties, Map::spriteProperties.at(Map::getCell(door->c, door->r)));
    }
    EXPECT_NE(doors[0]->properties, doors[1]->properties);
    EXPECT_EQ(*doors[0]->properties, *doors[1]->properties);
}

TEST_F(MapPlacingTest, ObjectsSitAtTheirCellsWithStoredOrDefaultProperties) {
    setObject(4, 4, Sprites::DOOR);
    setObject(6, 4, Sprites::SWITCH);
    auto stored = std::make_shared<Map::Properties>(Map::Properties{{"speed", "3"}});
    Map::spriteProperties[Map::getCell(4, 4)] = stored;
    Map::placeSprites();
    auto door = findFirst<Door>();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->x, 4 * 80 + 40);
    EXPECT_EQ(door->y, 5 * 80 - 1 - 40);  // a door centres itself on its cell
    EXPECT_EQ(door->c, 4);
    EXPECT_EQ(door->r, 4);
    EXPECT_EQ(door->properties, stored);  // shared, not copied
    auto sw = findFirst<Switch>();
    ASSERT_TRUE(sw);
    EXPECT_NE(sw->properties, stored);

    Sprites::start();
    Map::inTown = 1;
    Map::placeSprites();
    door = findFirst<Door>();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->y, -1 - 40);
    EXPECT_EQ(door->z, 5 * 80 - 1);
}

TEST_F(MapPlacingTest, LinksJoinTheObjectsOfTheirCells) {
    Map::init(30, 10);
    setObject(1, 1, Sprites::SWITCH);
    setObject(5, 2, Sprites::DOOR);
    // Cell 31 is column 1, row 1; cell 65 is column 5, row 2; cell 70 is empty.
    Map::spriteLinkages[31] = {65, 70};
    Map::spriteLinkages[40] = {65};
    Map::placeSprites();
    auto sw = findFirst<Switch>();
    auto door = findFirst<Door>();
    ASSERT_TRUE(sw && door);
    ASSERT_EQ(sw->linkages.size(), 1u);
    EXPECT_EQ(sw->linkages[0], door);
    EXPECT_TRUE(door->linkages.empty());
}

TEST_F(MapPlacingTest, ALinkJoinsTheLastObjectStandingInItsCell) {
    Map::init(30, 10);
    // An object already standing in the door's cell takes an earlier slot
    // than the placed door: the link goes to the door.
    auto early = Sprites::add(std::make_shared<TestDummy>(), true, true, 5 * 80 + 40, 3 * 80, 0);
    ASSERT_TRUE(early);
    ASSERT_EQ(early->c, 5);
    ASSERT_EQ(early->r, 2);
    setObject(1, 1, Sprites::SWITCH);
    setObject(5, 2, Sprites::DOOR);
    Map::spriteLinkages[31] = {65, 65};
    Map::placeSprites();
    auto sw = findFirst<Switch>();
    auto door = findFirst<Door>();
    ASSERT_TRUE(sw && door);
    ASSERT_GT(door->index, early->index);
    EXPECT_EQ(sw->linkages, (std::vector<std::shared_ptr<GameObject>>{door, door}));
}

TEST_F(MapPlacingTest, ClassNamesTakeAnUpperCaseFirstCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"mapwhale", "Mapwhale"}, {"Boss_pirate", "Boss_pirate"}, {"mapport_treevale", "Mapport_treevale"}, {"", ""}};
    for (const auto& [value, name] : cases) EXPECT_EQ(GenericGameObject::className(value), name);
    EXPECT_TRUE(ClassRegistry::canCreate(ClassRegistry::PACKAGE + "TestDummy"));
    EXPECT_FALSE(ClassRegistry::canCreate(ClassRegistry::PACKAGE + "Scenery"));  // needs a type id
    EXPECT_FALSE(ClassRegistry::canCreate("TestDummy"));
}

TEST_F(MapPlacingTest, APlaceholderBecomesItsClassAndHandsOverLinksAndName) {
    setObject(2, 3, Sprites::GENERIC_GAME_OBJECT);
    setObject(6, 3, Sprites::DOOR);
    setObject(8, 3, Sprites::SWITCH);
    Map::spriteProperties[Map::getCell(2, 3)] =
        std::make_shared<Map::Properties>(Map::Properties{{"Game Object", "testDummy"}, {"Name", "dummy1"}});
    Map::spriteLinkages[Map::getCell(2, 3)] = {Map::getCell(6, 3)};
    Map::spriteLinkages[Map::getCell(8, 3)] = {Map::getCell(2, 3)};
    Map::placeSprites();
    auto dummy = findFirst<TestDummy>();
    ASSERT_TRUE(dummy);
    EXPECT_EQ(dummy->name, "dummy1");
    EXPECT_EQ(dummy->x, 2 * 80 + 40);
    ASSERT_EQ(dummy->linkages.size(), 1u);
    EXPECT_EQ(dummy->linkages[0], findFirst<Door>());
    EXPECT_TRUE(traced("_className  TestDummy"));
    auto placeholder = findFirst<GenericGameObject>();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    Sprites::update();
    EXPECT_FALSE(findFirst<GenericGameObject>());
}

TEST_F(MapPlacingTest, AnUnknownOrEmptyClassPlacesNothingAndIsNotLinked) {
    for (const char* value : {"noSuchThing", ""}) {
        Sprites::start();
        Map::init(20, 10);
        setObject(2, 3, Sprites::GENERIC_GAME_OBJECT);
        setObject(8, 3, Sprites::SWITCH);
        Map::spriteProperties[Map::getCell(2, 3)] =
            std::make_shared<Map::Properties>(Map::Properties{{"Game Object", value}});
        Map::spriteLinkages[Map::getCell(8, 3)] = {Map::getCell(2, 3)};
        Map::placeSprites();
        Sprites::update();
        EXPECT_FALSE(findFirst<GenericGameObject>()) << value;
        ASSERT_TRUE(findFirst<Switch>());
        EXPECT_TRUE(findFirst<Switch>()->linkages.empty()) << value;
        EXPECT_TRUE(traced("nothing placed")) << value;
    }
}

// A damaged install: a skeletal object whose skeleton is missing, or whose
// stored properties lost "Animation" (the skeleton has no "normal"), is left
// out with one trace naming its cell; the objects around it are placed and
// linked as usual.
TEST_F(MapPlacingTest, AnObjectWhoseStartFailsIsLeftOutAndTheLevelGoesOn) {
    ASSERT_TRUE(Assets::init());
    setObject(2, 3, Sprites::RIG_OBJECT);
    setObject(3, 3, Sprites::RIG_OBJECT);
    setObject(4, 3, Sprites::RIG_OBJECT);
    setObject(6, 3, Sprites::SWITCH);
    setObject(7, 3, Sprites::DOOR);
    Map::spriteProperties[Map::getCell(2, 3)] =
        std::make_shared<Map::Properties>(Map::Properties{{"Rig", "noSuchRig"}, {"Animation", "animation"}});
    Map::spriteProperties[Map::getCell(3, 3)] =
        std::make_shared<Map::Properties>(Map::Properties{{"Rig", "mainMenuEnemies"}});
    Map::spriteProperties[Map::getCell(4, 3)] =
        std::make_shared<Map::Properties>(Map::Properties{{"Rig", "mainMenuEnemies"}, {"Animation", "animation"}});
    Map::spriteLinkages[Map::getCell(6, 3)] = {Map::getCell(7, 3), Map::getCell(2, 3)};
    ASSERT_NO_THROW(Map::placeSprites());

    std::vector<std::shared_ptr<RigObject>> rigs;
    for (const auto& o : Sprites::sprite) {
        if (auto rig = std::dynamic_pointer_cast<RigObject>(o)) rigs.push_back(rig);
    }
    ASSERT_EQ(rigs.size(), 1u);
    EXPECT_EQ(rigs[0]->c, 4);
    EXPECT_TRUE(rigs[0]->rig);
    auto sw = findFirst<Switch>();
    ASSERT_TRUE(sw);
    ASSERT_EQ(sw->linkages.size(), 1u);
    EXPECT_EQ(sw->linkages[0], findFirst<Door>());

    int leftOut = 0;
    for (const auto& line : traces) {
        if (line.find("left out") == std::string::npos) continue;
        ++leftOut;
        const bool missingRig = line.find("column 2, row 3") != std::string::npos &&
                                line.find("noSuchRig") != std::string::npos;
        const bool missingAnimation = line.find("column 3, row 3") != std::string::npos &&
                                      line.find("normal") != std::string::npos;
        EXPECT_TRUE(missingRig || missingAnimation) << line;
    }
    EXPECT_EQ(leftOut, 2);
}

// The same for an object placed by class name: a lighthouse whose skeleton
// cannot be found leaves the table with its placeholder instead of staying
// there half set up, and the trace says why.
TEST_F(MapPlacingTest, AnObjectPlacedByClassNameWhoseStartFailsLeavesWithItsPlaceholder) {
    Assets::setEntries({});
    setObject(2, 3, Sprites::GENERIC_GAME_OBJECT);
    setObject(6, 3, Sprites::SWITCH);
    Map::spriteProperties[Map::getCell(2, 3)] =
        std::make_shared<Map::Properties>(Map::Properties{{"Game Object", "lighthouse"}});
    ASSERT_NO_THROW(Map::placeSprites());
    Sprites::update();
    EXPECT_FALSE(findFirst<Lighthouse>());
    EXPECT_FALSE(findFirst<GenericGameObject>());
    EXPECT_TRUE(findFirst<Switch>());
    int leftOut = 0;
    for (const auto& line : traces) {
        leftOut += line.find("left out") != std::string::npos && line.find("lighthousetown") != std::string::npos;
    }
    EXPECT_EQ(leftOut, 1);
}

// More placed objects than the table holds: the table fills, the rest are
// counted, and one trace says how many were refused (not a line per object).
TEST_F(MapPlacingTest, AFullTableIsTracedOnceWithTheCountOfRefusedObjects) {
    Map::init(100, 40);
    for (Int c = 0; c < 100; ++c) {
        for (Int r = 0; r < 40; ++r) setObject(c, r, Sprites::SWITCH);
    }
    Map::placeSprites();
    Int placed = 0;
    for (const auto& o : Sprites::sprite) placed += o ? 1 : 0;
    EXPECT_EQ(placed, Sprites::MAX_SPRITES);
    int tableTraces = 0;
    for (const auto& line : traces) {
        tableTraces += line.find("SPRITE") != std::string::npos || line.find("full") != std::string::npos;
    }
    EXPECT_EQ(tableTraces, 1);
    EXPECT_TRUE(traced("the object table is full; " + std::to_string(4000 - Sprites::MAX_SPRITES) + " placed objects"));
}

}  // namespace
