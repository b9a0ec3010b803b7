/*
 * Exercises the static tile grid of `Map`: index arithmetic, tile classification, packed cell
 * contents, backup, object upkeep and line tests. Cells are 80 pixels square and stored row by row
 * in one list, so a test writes a cell and then queries it by column and row, by index or by pixel
 * position. Each cell is one integer that carries several byte layers, which is why tile, object
 * and overlay checks share the same storage. The grid, tile numbers and camera values are static,
 * so tests set what they depend on, and several put values back at the end.
 */
#include <cmath>

#include "WorldTestSupport.h"
#include "world/Map.h"

namespace {

class MapTest : public WorldTest {};

TEST_F(MapTest, CellArithmetic) {
    Map::init(3, 2);
    // Row 1 of a grid three columns wide starts at 3, so column 2 gives 1 * 3 + 2 = 5.
    EXPECT_EQ(Map::getCell(2, 1), 5);
    EXPECT_EQ(Map::getColumnFromCell(5), 2);
    EXPECT_EQ(Map::getRowFromCell(5), 1);
    // The cell of a column or row far off the grid is outside the list.
    EXPECT_EQ(Map::getCell(0, Map::yToRow(1e12)), INT32_MAX);
    // The index clamps at the integer limits instead of wrapping round to one that might lie
    // inside the list.
    EXPECT_EQ(Map::getCell(-5, Map::yToRow(-1e12)), INT32_MIN);
    // Just left of the grid the result is still column 0, where rounding down would give -1.
    EXPECT_EQ(Map::xToColumn(-1), 0);
    EXPECT_EQ(Map::xToColumn(-40), 0);
    EXPECT_EQ(Map::xToColumn(80), 1);
    // With true the result is the middle of the column: 2 * 80 + 40 = 200.
    EXPECT_EQ(Map::columnToX(2, true), 200);
    EXPECT_EQ(Map::width, 240);
    EXPECT_EQ(Map::height, 160);
}

TEST_F(MapTest, StartPlacesTheCameraAndFindsTheRailTiles) {
    auto scenery = std::make_shared<RecordingPack>();
    // The images get indices 50 to 55. A tile number is the image index less the first tile index,
    // so with 10 below the first rail becomes 40 and the sixth 45.
    for (Int i = 1; i <= 6; ++i) scenery->addImage("urail_000" + std::to_string(i), 49 + i, 80, 80);
    Tilesheets::scenery = scenery;
    Tilesheets::IMAGE_FIRST_TILE = 10;
    Map::cameraLeft = 300;
    Map::cameraTop = 200;
    Map::start();
    EXPECT_EQ(Map::cameraLeft, 0);
    EXPECT_EQ(Map::cameraTop, 0);
    EXPECT_EQ(Map::TILE_RAIL, 40);
    EXPECT_EQ(Map::TILE_RAIL_DOWN, 41);
    EXPECT_EQ(Map::TILE_RAIL_UP, 42);
    EXPECT_EQ(Map::TILE_RAIL_TOP_DOWN, 45);
    EXPECT_TRUE(traced("Map.start()"));
    // Static values outlive the test, so the image pack and tile numbers are cleared by hand.
    Tilesheets::scenery = nullptr;
    Tilesheets::IMAGE_FIRST_TILE = 0;
    Map::TILE_RAIL = Map::TILE_RAIL_DOWN = Map::TILE_RAIL_UP = 0;
    Map::TILE_RAIL_TOP = Map::TILE_RAIL_TOP_UP = Map::TILE_RAIL_TOP_DOWN = 0;
}

TEST_F(MapTest, SolidByTileKind) {
    // The two ends span the rail range 60 to 65, whose tiles are not solid; 63 lies inside it and
    // 66 just past it.
    Map::TILE_RAIL = 60;
    Map::TILE_RAIL_TOP_DOWN = 65;
    struct Case {
        Int tile;
        bool solid;
    } cases[] = {{0, false},   {1, true},    {24, true},   {100, true},  {101, true},  {102, false},
                 {103, false}, {104, true},  {117, false}, {120, false}, {121, true},  {60, false},
                 {63, false},  {65, false},  {66, true},   {90, false},  {255, true}};
    for (const auto& c : cases) {
        setTile(4, 3, c.tile);
        EXPECT_EQ(Map::solid(4, 3), c.solid) << "tile " << c.tile;
    }
    // Cells off the grid count as open.
    EXPECT_FALSE(Map::solid(-1, 3));
    EXPECT_FALSE(Map::solid(20, 3));
    EXPECT_FALSE(Map::solid(4, 10));
}

TEST_F(MapTest, LedgeBlocksOnlyObjectsThatWereAboveIt) {
    setTile(2, 3, Map::TILE_LEDGE);
    GameObject o;
    // Row 3 starts at y 240. A previous position of 239.5 was above that edge, so the ledge holds;
    // exactly 240 already counts as not above.
    o.prev_y = 239.5;
    EXPECT_TRUE(Map::solid(2, 3, &o));
    o.prev_y = 240;
    EXPECT_FALSE(Map::solid(2, 3, &o));
    // Without an object there is no previous position to compare, and the ledge counts as solid.
    EXPECT_TRUE(Map::solid(2, 3));
}

TEST_F(MapTest, SolidOnWorldMap) {
    Map::place = 900;
    Tilesheets::IMAGE_FIRST_TILE = 100;
    Tilesheets::IMAGE_GRASS_ALT_TILE = 125;
    Tilesheets::IMAGE_PIRATE_TILE = 150;
    Tilesheets::IMAGE_WASTELANDS_TILE = 175;
    Tilesheets::IMAGE_WASTELANDS_ALT_TILE = 175;
    Tilesheets::IMAGE_CRABLANTIS_TILE = 175;
    Tilesheets::IMAGE_CRABLANTIS_ALT_TILE = 175;
    Tilesheets::IMAGE_MOON_TILE = 175;
    Tilesheets::IMAGE_MOON_ALT_TILE = 0;
    Tilesheets::IMAGE_SAND_TILE = 200;
    Tilesheets::IMAGE_OCEAN_TILE = 225;
    struct Case {
        Int tile, overlay;
        bool solid;
    } cases[] = {
        {110, 103, true},   // an overlay from the grass block blocks whatever the tile
        {0, 0, true},       // no tile
        {210, 0, false},    // sand
        {12, 0, false},     // the block of the unset alternative moon tile
        {230, 0, true},     // ocean
        {250, 0, false},    // an unknown tile falls through to the overlay: empty
        {250, 30, true},    // ... a terrain overlay
        {110, 100, false},  // the first grass image as overlay does not block
    };
    for (const auto& c : cases) {
        // On a world map the tile sits in the low 16 bits and the overlay in the high 16: tile 110
        // with overlay 103 is stored as 110 + 103 * 65536.
        Map::map[Map::getCell(1, 1)] = c.tile | (c.overlay << 16);
        EXPECT_EQ(Map::solid(1, 1), c.solid) << "tile " << c.tile << " overlay " << c.overlay;
    }
    Map::place = 1;
    Tilesheets::IMAGE_FIRST_TILE = 0;
    Tilesheets::IMAGE_OCEAN_TILE = 0;
}

TEST_F(MapTest, CellKindQueries) {
    Map::TILE_RAIL = 60;
    Map::TILE_RAIL_TOP_DOWN = 65;
    setTile(0, 0, 102);
    setTile(1, 0, 121);
    setTile(2, 0, 103);
    setTile(3, 0, 90);
    setTile(4, 0, 62);
    EXPECT_TRUE(Map::deadlyTile(0, 0));
    EXPECT_TRUE(Map::slimeTile(1, 0));
    EXPECT_TRUE(Map::waterTile(2, 0));
    EXPECT_TRUE(Map::waterTile(3, 0));
    // The result is the offset from the first rail tile, 62 - 60 = 2, so "no rail" has to be -1
    // rather than 0.
    EXPECT_EQ(Map::onRail(4, 0), 2);
    EXPECT_EQ(Map::onRail(0, 0), -1);
    EXPECT_FALSE(Map::waterTile(-1, 0));
    EXPECT_EQ(Map::onRail(0, -1), -1);
}

TEST_F(MapTest, UpdateCellWritesOneByteAndStaysInsideTheGrid) {
    const Int cell = Map::getCell(3, 2);
    const Int start = 0x44332211;
    struct Case {
        Int layer, value, expected;
    } cases[] = {
        {0, 7, 0x44332207},    {1, 7, 0x44330711},   {2, 7, 0x07332211},
        {3, 7, 0x44072211},    {5, 7, 0x44332211},   {0, 0x1FF, 0x443322FF},  // masked to 0..255
        {3, -1, 0x44FF2211},
    };
    for (const auto& c : cases) {
        Map::map[static_cast<std::size_t>(cell)] = start;
        Map::updateCell(cell, c.layer, c.value);
        EXPECT_EQ(Map::map[static_cast<std::size_t>(cell)], c.expected) << "layer " << c.layer;
    }
    const auto before = Map::map;
    Map::updateCell(-1, 0, 5);
    // The list size is the first index past the end.
    Map::updateCell(static_cast<Int>(Map::map.size()), 0, 5);
    Map::updateCell(100000, 0, 5);
    EXPECT_EQ(Map::map, before);
}

TEST_F(MapTest, BackupAndRestore) {
    Map::backup.reset();
    setTile(5, 5, 7);
    Map::restoreFromBackup();  // no backup: nothing but a trace
    EXPECT_EQ(Map::getTile(Map::cellAt(5, 5)), 7);
    EXPECT_TRUE(traced("Map.restoreFromBackup()"));

    Map::init(10, 5);
    setTile(2, 1, 3);
    setTile(7, 3, 4);
    Map::initBackup();
    Map::backupMap();
    setTile(2, 1, 0);
    setTile(9, 4, 8);
    Map::restoreFromBackup();
    EXPECT_EQ(Map::getTile(Map::cellAt(2, 1)), 3);
    EXPECT_EQ(Map::getTile(Map::cellAt(9, 4)), 0);
    // The limits follow the outermost filled cells after the restore: left 2 * 80 = 160, right (7
    // + 1) * 80 = 640, bottom (3 + 1) * 80 = 320. Had the tile at column 9, row 4 survived, they
    // would reach 800 and 400.
    EXPECT_EQ(Map::cameraLimitLeft, 160);
    EXPECT_EQ(Map::cameraLimitRight, 640);
    EXPECT_EQ(Map::cameraLimitY, 320);

    Map::initBackup();  // empty, not none
    Map::restoreFromBackup();
    for (Int v : Map::map) EXPECT_EQ(v, 0);
    // With no filled cell the search for the smallest and largest edges keeps its starting values.
    EXPECT_EQ(Map::cameraLimitLeft, 9999);
    EXPECT_EQ(Map::cameraLimitRight, 0);
    EXPECT_EQ(Map::cameraLimitY, 0);
}

TEST_F(MapTest, LinkageUpkeepDropsEmptyCells) {
    // Layer 1 of a cell holds the object type.
    auto place = [](Int cell, Int type) { Map::updateCell(cell, 1, type); };
    place(0, Sprites::SWITCH);
    place(1, Sprites::DOOR);
    place(4, Sprites::DOOR);
    place(6, Sprites::DOOR);
    Map::spriteLinkages[0] = {1, 2, 3, 4, 9999};
    Map::spriteLinkages[5] = {6};  // source without an object
    Map::updateSpriteLinkages();
    // Cells 2 and 3 hold no object and 9999 is off the grid; the surviving targets keep their
    // order.
    EXPECT_EQ(Map::spriteLinkages[0], (std::vector<Int>{1, 4}));
    // A source without an object loses its targets, even the valid door in cell 6, but its key
    // stays.
    ASSERT_EQ(Map::spriteLinkages.count(5), 1u);
    EXPECT_TRUE(Map::spriteLinkages[5].empty());
}

TEST_F(MapTest, PropertyUpkeepSkipsTypesWithoutAClass) {
    Map::updateCell(Map::getCell(1, 1), 1, Sprites::DOOR);
    Map::updateCell(Map::getCell(2, 1), 1, 49);  // no class
    Map::updateCell(Map::getCell(3, 1), 1, 99);  // no class
    Map::updateCell(Map::getCell(4, 1), 1, Sprites::DOOR);
    Map::checkSpritePropertiesExist();
    EXPECT_EQ(Map::spriteProperties.count(Map::getCell(1, 1)), 1u);
    // Two objects of one type: equal defaults, each in a map of its own.
    ASSERT_EQ(Map::spriteProperties.count(Map::getCell(4, 1)), 1u);
    // This compares the pointers, the next line the contents: a shared map would let an edit to
    // one door change the other.
    EXPECT_NE(Map::spriteProperties[Map::getCell(1, 1)], Map::spriteProperties[Map::getCell(4, 1)]);
    EXPECT_EQ(*Map::spriteProperties[Map::getCell(1, 1)], *Map::spriteProperties[Map::getCell(4, 1)]);
    EXPECT_EQ(Map::spriteProperties.count(Map::getCell(2, 1)), 0u);
    EXPECT_EQ(Map::spriteProperties.count(Map::getCell(3, 1)), 0u);
    EXPECT_TRUE(traced("no object class for type 49"));

    Map::addSpriteProperties(Map::getCell(2, 1));
    EXPECT_EQ(Map::spriteProperties.count(Map::getCell(2, 1)), 0u);

    // One entry for an empty cell and one off the grid; the cleanup drops both and leaves the two
    // doors.
    Map::spriteProperties[Map::getCell(5, 5)] = std::make_shared<Map::Properties>();
    Map::spriteProperties[100000] = std::make_shared<Map::Properties>();
    Map::updateSpritePropertiesList();
    EXPECT_EQ(Map::spriteProperties.size(), 2u);
}

TEST_F(MapTest, LineOfSight) {
    // 400 apart against a maximum of 300: false without a test.
    Map::los_checks = -7;
    EXPECT_FALSE(Map::canSeePoint(300, 100, 100, 500, 100));
    EXPECT_EQ(Map::los_checks, -7);
    // The default maximum: 20 points 20 pixels apart from the first point.
    EXPECT_TRUE(Map::canSeePoint(100, 100, 500, 100));
    EXPECT_EQ(Map::los_checks, 20);
    EXPECT_DOUBLE_EQ(Map::los_xstep, 20);
    // The last of the 20 points is 100 + 19 * 20 = 480, one step short of the end point.
    EXPECT_DOUBLE_EQ(Map::los_test_x, 480);

    // This wall covers x 240 to 320 at the height of the line.
    setTile(3, 1, 1);
    EXPECT_FALSE(Map::canSeePoint(100, 100, 500, 100));
    EXPECT_FALSE(Map::canSeePoint(250, 100, 100, 100));  // starts inside the wall
    EXPECT_TRUE(Map::canSeePoint(100, 100, 250, 100));   // the end point is not tested
    EXPECT_TRUE(Map::canSeePoint(250, 100, 250, 100));   // equal points
}

TEST_F(MapTest, RayCasts) {
    FloatPoint open = Map::raycastForPoint(200, 100, 100, 0);
    // An open ray ends a quarter pixel short of its full reach of 300.
    EXPECT_DOUBLE_EQ(open.x, 299.75);
    EXPECT_DOUBLE_EQ(open.y, 100);

    setTile(3, 1, 1);
    FloatPoint wall = Map::raycastForPoint(400, 100, 100, 0);
    // A blocked ray returns the point where it enters the wall, here the cell's left edge.
    EXPECT_DOUBLE_EQ(wall.x, 240);

    // 45 degrees toward the cell at column 3, row 3.
    setTile(3, 3, 1);
    setTile(3, 1, 0);
    FloatPoint diagonal = Map::raycastForPoint(400, 100, 100, std::atan2(1.0, 1.0));
    // Only the cell is compared, since sine and cosine rounding may shift the exact point.
    EXPECT_EQ(Map::xToColumn(diagonal.x), 3);
    EXPECT_EQ(Map::yToRow(diagonal.y), 3);

    // A range of zero returns the starting point whatever the angle.
    FloatPoint none = Map::raycastForPoint(0, 12, 34, 1);
    EXPECT_EQ(none, (FloatPoint{12, 34}));
}

}  // namespace
