#include <gtest/gtest.h>

#include "effects/Water.h"
#include "levelobjects/Door.h"
#include "levelobjects/Switch.h"
#include "levelobjects/TestDummy.h"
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
        for (const auto& w : Water::waters) cells.emplace_back(Map::xToColumn(w->x), Map::yToRow(w->y));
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
    // left cell, with y at that cell's bottom (lifted one pixel by start).
    for (Int r = 3; r <= 7; ++r) setTile(2, r, 26);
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
    EXPECT_EQ(Water::waters.front()->y, 6 * 80 - 1);
}

TEST_F(MapPlacingTest, WorldMapsGetNoWater) {
    Map::place = 900;
    setTile(3, 5, Map::TILE_WATER_FILL);
    Map::placeSprites();
    EXPECT_TRUE(Water::waters.empty());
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

}  // namespace
