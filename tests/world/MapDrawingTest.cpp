#include <set>
#include <utility>

#include "WorldTestSupport.h"
#include "editor/Editor.h"
#include "world/Map.h"
#include "world/Utils.h"

namespace {

constexpr Int FIRST = 1000;  // image index of tile id 0 in the test packs
constexpr Int WATER = 122;

class MapDrawingTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> scenery = std::make_shared<RecordingPack>();
    std::shared_ptr<RecordingPack> worldmap = std::make_shared<RecordingPack>();

    void SetUp() override {
        WorldTest::SetUp();
        Tilesheets::scenery = scenery;
        Tilesheets::worldmap = worldmap;
        Tilesheets::IMAGE_FIRST_TILE = FIRST;
        Map::TILE_WATER = WATER;
        Map::init(30, 20);
    }
    void TearDown() override {
        Tilesheets::scenery = nullptr;
        Tilesheets::worldmap = nullptr;
        Tilesheets::IMAGE_FIRST_TILE = 0;
        Editor::placeBackgroundTiles = false;
        Editor::showPerspective = false;
        WorldTest::TearDown();
    }

    static void setOverlay(Int column, Int row, Int value) { Map::updateCell(Map::getCell(column, row), 3, value); }
    static Int tileAt(Int column, Int row) { return Map::getTile(Map::cellAt(column, row)); }

    // The cells (column, row) drawn, from the tile centres.
    std::set<std::pair<Int, Int>> drawnCells(const RecordingPack& pack) const {
        std::set<std::pair<Int, Int>> cells;
        for (const auto& d : pack.draws)
            cells.insert({toInt((d.x + Map::cameraLeft - 40) / 80), toInt((d.y + Map::cameraTop - 40) / 80)});
        return cells;
    }
};

TEST_F(MapDrawingTest, CellRangeOfTheTerrainAndTheBackgroundLayers) {
    Map::init(60, 40);
    Map::cameraLeft = 100;
    Map::cameraTop = 0;
    Map::draw(1);
    EXPECT_EQ(Map::start_c, 1);
    EXPECT_EQ(Map::end_c, 26);
    EXPECT_EQ(Map::start_r, 0);
    EXPECT_EQ(Map::end_r, 15);
    Map::draw(0);
    EXPECT_EQ(Map::start_c, -4);
    EXPECT_EQ(Map::end_c, 26);
    EXPECT_EQ(Map::start_r, -15);
    EXPECT_EQ(Map::end_r, 25);
    Map::draw(7);  // keeps the previous range
    EXPECT_EQ(Map::start_c, -4);

    // Every cell filled: exactly the range inside the grid is drawn.
    for (Int r = 0; r < 40; ++r)
        for (Int c = 0; c < 60; ++c) {
            setTile(c, r, 1);
            setOverlay(c, r, 2);
        }
    Map::draw(1);
    auto cells = drawnCells(*scenery);
    EXPECT_EQ(cells.size(), 25u * 15u);
    EXPECT_TRUE(cells.count({1, 0}) && cells.count({25, 14}));
    EXPECT_FALSE(cells.count({0, 0}) || cells.count({26, 0}) || cells.count({1, 15}));
    EXPECT_EQ(Map::tilesDrawn, 25 * 15);
    scenery->draws.clear();
    Map::draw(0);
    cells = drawnCells(*scenery);
    EXPECT_EQ(cells.size(), 26u * 25u);
    EXPECT_TRUE(cells.count({0, 0}) && cells.count({25, 24}));
    EXPECT_EQ(Map::tilesDrawn, 0);
}

TEST_F(MapDrawingTest, PlayViewTerrainKinds) {
    struct Case {
        Int tile;
        std::vector<Int> images;  // drawn at the cell, in order
    } cases[] = {
        {0, {}},
        {1, {FIRST + 1}},
        {Map::TILE_LEDGE, {}},
        {Map::TILE_INVISIBLE, {}},
        {Map::TILE_DEADLY, {FIRST + 102}},
        {Map::TILE_WATER_FILL, {}},
        {Map::TILE_INVISIBLE_IN_WATER, {FIRST + WATER, FIRST + 104}},
        {WATER, {FIRST + WATER}},
        {118, {FIRST + 118}},
    };
    for (const Case& c : cases) {
        setTile(5, 5, c.tile);
        scenery->draws.clear();
        Map::draw(1, false, 0.5, 0.6, 0.7);
        std::vector<Int> images;
        for (const auto& d : scenery->draws) {
            images.push_back(d.index);
            EXPECT_DOUBLE_EQ(d.x, 440);
            EXPECT_DOUBLE_EQ(d.y, 440);
            EXPECT_EQ(d.alignment, 48);
            EXPECT_DOUBLE_EQ(d.green, 0.6);
        }
        EXPECT_EQ(images, c.images) << "tile " << c.tile;
    }
}

TEST_F(MapDrawingTest, WaterShowsBehindTilesWithWaterBelowAndBeside) {
    // A block at (5, 5) with water below; water on one side or the other.
    struct Case {
        Int below, left, right;
        bool water;
    } cases[] = {
        {WATER, WATER, 0, true},
        {Map::TILE_WATER_FILL, 0, Map::TILE_WATER_FILL, true},
        {WATER, 0, 0, false},
        {0, WATER, WATER, false},
    };
    for (const Case& c : cases) {
        Map::init(30, 20);
        setTile(5, 5, 7);
        setTile(5, 6, c.below);
        setTile(4, 5, c.left);
        setTile(6, 5, c.right);
        scenery->draws.clear();
        Map::draw(1);
        bool behind = false;
        for (size_t i = 0; i + 1 < scenery->draws.size(); ++i)
            if (scenery->draws[i].index == FIRST + WATER && scenery->draws[i].x == 440 &&
                scenery->draws[i + 1].index == FIRST + 7)
                behind = true;
        EXPECT_EQ(behind, c.water) << c.below << " " << c.left << " " << c.right;
    }
    // Water beyond the grid does not count: a block in the bottom row.
    Map::init(3, 2);
    setTile(1, 1, 7);
    setTile(0, 1, WATER);
    scenery->draws.clear();
    Map::draw(1);
    EXPECT_EQ(scenery->draws.back().index, FIRST + 7);
    EXPECT_EQ(scenery->draws.size(), 2u);  // the water cell and the block, nothing behind
}

TEST_F(MapDrawingTest, OverlayLayersAndWorldMapLayers) {
    setOverlay(2, 3, 9);
    setTile(2, 3, 4);
    Map::draw(0, false, 0.2, 0.2, 0.2);
    ASSERT_EQ(scenery->draws.size(), 1u);
    EXPECT_EQ(scenery->draws[0].index, FIRST + 9);
    EXPECT_DOUBLE_EQ(scenery->draws[0].red, 0.6);  // dimmed, whatever the tint

    Map::draw(3, false, 0.2, 0.2, 0.2);
    Map::draw(4, false, 0.2, 0.2, 0.2);
    ASSERT_EQ(worldmap->draws.size(), 2u);
    EXPECT_EQ(worldmap->draws[0].index, FIRST + 9);
    EXPECT_DOUBLE_EQ(worldmap->draws[0].red, 1);
    EXPECT_EQ(worldmap->draws[1].index, FIRST + 4);
    EXPECT_DOUBLE_EQ(worldmap->draws[1].red, 0.2);

    for (Int layer : {2, 5, 10, 11, 100}) Map::draw(layer);  // nothing in the play view
    EXPECT_EQ(scenery->draws.size(), 1u);
    EXPECT_EQ(worldmap->draws.size(), 2u);
}

TEST_F(MapDrawingTest, EditorViewShowsHiddenTilesAndPlacesObjects) {
    setTile(1, 1, Map::TILE_INVISIBLE);
    setTile(2, 1, Map::TILE_WATER_FILL);
    setTile(3, 1, Map::TILE_INVISIBLE_IN_WATER);
    Map::draw(1, true, 1, 1, 1, 0.5);
    std::vector<Int> images;
    for (const auto& d : scenery->draws) images.push_back(d.index);
    EXPECT_EQ(images, (std::vector<Int>{FIRST + 101, FIRST + 103, FIRST + 104}));
    EXPECT_DOUBLE_EQ(scenery->draws[0].alpha, 0.5);
    Editor::placeBackgroundTiles = true;
    scenery->draws.clear();
    Map::draw(1, true, 0.3, 0.3, 0.3, 0.5);
    EXPECT_DOUBLE_EQ(scenery->draws[0].alpha, 0.3);
    EXPECT_DOUBLE_EQ(scenery->draws[0].red, 1);

    // The palette object of type 5 sits in table slot 5.
    auto p = std::make_shared<GameObject>();
    p->image = 40;
    p->editorFrame = 2;
    p->alignment = 20;
    p->ho = 10;
    pack->addImage("thing", 40, 60, 30);
    Sprites::sprite.set(5, p);
    auto place = [](Int column, Int row, Int flag) {
        Int cell = Map::getCell(column, row);
        Map::updateCell(cell, 1, 5);
        Map::updateCell(cell, 2, flag);
    };
    place(4, 2, 1);   // left: mirrored
    place(6, 2, 4);   // down: turned by 90 degrees
    place(8, 2, 12);  // a depth layer: not on layer 2
    Map::draw(2, true);
    ASSERT_EQ(pack->draws.size(), 2u);
    EXPECT_EQ(pack->draws[0].index, 42);
    EXPECT_TRUE(pack->draws[0].flip);
    EXPECT_DOUBLE_EQ(pack->draws[0].x, 4 * 80 + 40 - 10);
    EXPECT_DOUBLE_EQ(pack->draws[0].y, 240);
    EXPECT_FALSE(pack->draws[1].flip);
    EXPECT_DOUBLE_EQ(pack->draws[1].rotation, Utils::DEGREES_90);
    EXPECT_DOUBLE_EQ(pack->draws[1].x, 6 * 80 + 40 + 10 - 30);
    EXPECT_DOUBLE_EQ(pack->draws[1].y, 240 - 15);

    pack->draws.clear();
    Map::spriteProperties[Map::getCell(8, 2)] = std::make_shared<Map::Properties>(Map::Properties{{"Scale", "2"}});
    Map::draw(6, true);
    EXPECT_TRUE(pack->draws.empty());
    Map::draw(7, true);
    ASSERT_EQ(pack->draws.size(), 1u);
    EXPECT_DOUBLE_EQ(pack->draws[0].scaleX, 2);
    EXPECT_DOUBLE_EQ(pack->draws[0].x, 8 * 80 + 40 + 10);
    Sprites::sprite.set(5, nullptr);
}

class DecorateTest : public MapDrawingTest {
protected:
    // Writes rows of a pattern ('#' = id `id`, '.' = 0) at the top left.
    void pattern(const std::vector<std::string>& rows, Int id = 30) {
        Map::init(static_cast<Int>(rows[0].size()), static_cast<Int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                setTile(static_cast<Int>(c), static_cast<Int>(r), rows[r][c] == '#' ? id : 0);
    }
};

TEST_F(DecorateTest, OpenTopCellsByTheirSides) {
    // The middle of row 1 in each pattern; the row above is empty, so U is out.
    struct Case {
        std::vector<std::string> rows;
        Int expected;  // offset from the set's first id 25
    } cases[] = {
        {{"...", ".#.", "..."}, 20}, {{"...", ".#.", ".#."}, 17}, {{"...", ".##", "..."}, 14},
        {{"...", ".##", ".#."}, 4},  {{"...", "##.", "..."}, 16}, {{"...", "##.", ".#."}, 8},
        {{"...", "###", "..."}, 15},
    };
    for (const Case& c : cases) {
        pattern(c.rows);
        // Only the middle cell matters; the row below and the sides are
        // decorated too, but later or earlier cells keep their set membership.
        Map::decorate();
        EXPECT_EQ(tileAt(1, 1), 25 + c.expected) << c.rows[1] << "/" << c.rows[2];
    }
}

TEST_F(DecorateTest, CoveredCellsByTheirSidesAndInnerCorners) {
    struct Case {
        std::vector<std::string> rows;
        Int expected;
    } cases[] = {
        {{".#.", ".#.", "..."}, 19}, {{".#.", ".#.", ".#."}, 18}, {{".#.", ".##", "..."}, 12},
        {{".#.", ".##", ".#."}, 13}, {{".#.", "##.", "..."}, 10}, {{".#.", "##.", ".#."}, 9},
        {{".#.", "###", "..."}, 11},
        // All four sides in: the open diagonal picks the inner corner.
        {{"###", "###", ".##"}, 23}, {{"###", "###", "##."}, 24}, {{"##.", "###", "###"}, 21},
        {{".##", "###", "###"}, 22},
    };
    for (const Case& c : cases) {
        pattern(c.rows);
        Map::decorate();
        EXPECT_EQ(tileAt(1, 1), 25 + c.expected) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
}

TEST_F(DecorateTest, PlainVariantsDrawFromTheRandomSource) {
    // Ids 26..49 all count as in the set of 25.
    pattern({"###", "###", "###"}, 27);
    Random::seed(77);
    Map::decorate();
    // Every visited cell draws once for its plain variant; the top middle
    // (open top, all sides in) and the centre (all neighbours in) draw again
    // and keep the second draw.
    Random::seed(77);
    Int d[7];
    for (Int& v : d) v = Utils::randomInt(3);
    EXPECT_EQ(tileAt(0, 0), 25 + 4);
    EXPECT_EQ(tileAt(1, 0), 25 + 5 + d[2]);
    EXPECT_EQ(tileAt(2, 0), 25 + 8);
    EXPECT_EQ(tileAt(0, 1), 25 + 13);
    EXPECT_EQ(tileAt(1, 1), 25 + 1 + d[6]);
    EXPECT_EQ(tileAt(1, 2), 25 + 11);
}

TEST_F(DecorateTest, EdgesAndTheFirstIdCountAsOpen) {
    pattern({"#"});  // a lone cell: every neighbour beyond the grid
    Map::decorate();
    EXPECT_EQ(tileAt(0, 0), 45);

    // Neighbours holding the set's first id 25 count as out; cells visited
    // earlier already carry their new ids.
    pattern({"###", "###"}, 25);
    Map::decorate();
    EXPECT_EQ(tileAt(0, 0), 45);  // right and below still 25: a lone cell
    EXPECT_EQ(tileAt(1, 0), 41);  // left now 45: in
    EXPECT_EQ(tileAt(0, 1), 25 + 19);  // above in; left edge, right 25, below edge: all out

    // Water, slime and empty cells stay as they are; the overlay byte is
    // decorated in its own pass.
    Map::init(3, 1);
    setTile(0, 0, WATER);
    setTile(1, 0, Map::TILE_SLIME);
    setOverlay(2, 0, 3);
    Map::decorate();
    EXPECT_EQ(tileAt(0, 0), WATER);
    EXPECT_EQ(tileAt(1, 0), Map::TILE_SLIME);
    EXPECT_EQ(Map::getOverlay(Map::cellAt(2, 0)), 20);
    EXPECT_EQ(tileAt(2, 0), 0);
}

TEST_F(DecorateTest, FixedMeaningIdsKeepTheirMeaning) {
    // The place's six rail pieces, consecutive ids.
    Int* rails[] = {&Map::TILE_RAIL,     &Map::TILE_RAIL_DOWN,   &Map::TILE_RAIL_UP,
                    &Map::TILE_RAIL_TOP, &Map::TILE_RAIL_TOP_UP, &Map::TILE_RAIL_TOP_DOWN};
    Int saved[6];
    for (int i = 0; i < 6; ++i) {
        saved[i] = *rails[i];
        *rails[i] = 108 + i;
    }
    // A painted block of each fixed id beside terrain of the set of 25: the
    // block stays as painted, and the terrain beside it counts it as open.
    for (Int id : {100, 101, 102, 103, 104, 108, 113, 117, 118, 119, 120}) {
        pattern({"###..", "###..", "#####"});
        for (Int c = 3; c <= 4; ++c)
            for (Int r = 0; r <= 1; ++r) setTile(c, r, id);
        setOverlay(3, 0, id);
        Map::decorate();
        for (Int c = 3; c <= 4; ++c)
            for (Int r = 0; r <= 1; ++r) EXPECT_EQ(tileAt(c, r), id) << "id " << id << " at " << c << "," << r;
        EXPECT_EQ(Map::getOverlay(Map::cellAt(3, 0)), id) << id;
        EXPECT_EQ(tileAt(2, 0), 25 + 8) << id;  // open top, left and below in, the block on the right out
    }
    for (int i = 0; i < 6; ++i) *rails[i] = saved[i];
}

TEST_F(DecorateTest, OnWorldMapsEveryFamilyIsTerrain) {
    // World-map cells hold image numbers of the world-map pack, with no
    // fixed meanings, and no cell is water or slime.
    Map::TILE_WATER = -2;
    Map::TILE_SLIME = -1;
    for (Int place : {900, 934, 935}) {
        Map::place = place;
        for (Int id : {30, 101, 103, 110, 118, 121, 130, 230}) {
            const Int first = id / 25 * 25;
            pattern({"###", "###"}, id);
            setOverlay(1, 0, id);
            Map::decorate();
            const std::string label = std::to_string(place) + " id " + std::to_string(id);
            EXPECT_EQ(tileAt(0, 0), first + 4) << label;   // open top, right and below in
            EXPECT_EQ(tileAt(1, 1), first + 11) << label;  // above, left and right in, below the edge
            EXPECT_EQ(Map::getOverlay(Map::cellAt(1, 0)), first + 20) << label;  // a lone overlay cell
        }
    }
}

// Where the dark fill of a deadly pit starts. The grid is 20 x 30 cells;
// the bottom lock at 1000 puts the kill line at 2080, inside row 25.
class PitFillTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Map::init(20, 30);
        Map::screenLockedBottom = 1000;
    }
    void TearDown() override {
        Map::screenLockedBottom = -1;
        WorldTest::TearDown();
    }
    static void floor(Int row, Int from, Int to, Int tile = 30) {
        for (Int c = from; c <= to; ++c) setTile(c, row, tile);
    }
    // Rock from the row down to the grid's bottom.
    static void ground(Int top, Int from, Int to) {
        for (Int r = top; r < Map::rows; ++r) floor(r, from, to);
    }
};

TEST_F(PitFillTest, FilledWhereAColumnHasNoFloorAboveTheKillLine) {
    EXPECT_EQ(Map::killLineY(), 2080);
    // A gap in the ground of row 20, columns 8 to 10.
    ground(20, 0, 7);
    ground(20, 11, 19);
    for (Int c : {8, 9, 10}) EXPECT_EQ(Map::pitFillTop(c), 20 * 80) << c;
    EXPECT_EQ(Map::pitFillTop(7), -1);
    EXPECT_EQ(Map::pitFillTop(11), -1);
    EXPECT_EQ(Map::pitFillTop(-1), -1);
    EXPECT_EQ(Map::pitFillTop(20), -1);

    // A floor in row 24 under the gap makes it a safe drop: no void above
    // the landing, only under it.
    floor(24, 8, 10);
    EXPECT_EQ(Map::pitFillTop(9), 25 * 80);
    // In row 26 the floor lies below the kill line: the fall kills first.
    floor(24, 8, 10, 0);
    floor(26, 8, 10);
    EXPECT_EQ(Map::pitFillTop(9), 20 * 80);
    // A one-way ledge is a floor too.
    floor(23, 8, 10, Map::TILE_LEDGE);
    EXPECT_EQ(Map::pitFillTop(9), 24 * 80);
    // Spikes let a player through: spikes at a pit's foot leave it a pit.
    floor(23, 8, 10, Map::TILE_DEADLY);
    EXPECT_EQ(Map::pitFillTop(9), 20 * 80);
}

TEST_F(PitFillTest, StartsAtTheLowerRimAndNeedsAKillLine) {
    // The ground steps down across the pit, under a roof in row 10: the void
    // starts at the lower rim.
    floor(10, 0, 19);
    ground(18, 0, 7);
    ground(22, 11, 19);
    EXPECT_EQ(Map::pitFillTop(9), 22 * 80);
    // Between walls up to the grid's top, the run's top is the rim.
    floor(10, 0, 19, 0);
    for (Int r = 0; r < 30; ++r) setTile(7, r, 30), setTile(11, r, 30);
    EXPECT_EQ(Map::pitFillTop(9), 0);
    // No bottom lock: no kill line and no fill; nor in a town.
    Map::screenLockedBottom = -1;
    EXPECT_EQ(Map::killLineY(), -1);
    EXPECT_EQ(Map::pitFillTop(9), -1);
    Map::screenLockedBottom = 1000;
    Map::inTown = 1;
    EXPECT_EQ(Map::pitFillTop(9), -1);
    Map::inTown = 0;
}

TEST_F(PitFillTest, AGridShorterThanTheKillLineEndsAtItsBottomRow) {
    // 10 rows, 800 high: the lock holds at 0 and the kill line lies at 1080,
    // below the grid. A floor in its bottom row is no pit; a gap in it is.
    Map::init(20, 10);
    Map::screenLockedBottom = 0;
    EXPECT_EQ(Map::killLineY(), 1080);
    floor(9, 0, 7);
    floor(9, 11, 19);
    EXPECT_EQ(Map::pitFillTop(5), -1);
    EXPECT_EQ(Map::pitFillTop(9), 9 * 80);
}

}  // namespace
