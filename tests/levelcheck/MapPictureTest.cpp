#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levelcheck/LevelView.h"
#include "levelcheck/MapPicture.h"
#include "levelcheck/RouteSearch.h"
#include "platform/Bitmap.h"

namespace {

// A small map: ground, a pit of deadly tiles, a pool, a one-way ledge, the
// entrance, the flag, a lever, a swordsman and a coin. The bottom lock keeps
// the camera's lowest view at the grid's floor, so a fall below it kills.
const char* const SOURCE =
    "town 0\nplace 0\nscenery 1\nlocks 0 0 0 -1\nlegend\n"
    ".  empty\n#  tile 26\n=  tile 100\n~  tile 122\n^  tile 102\n"
    "@  object 1 flag 2\nE  object 2 flag 2\nL  object 9\nS  object 24 flag 1\no  object 5\n"
    "grid\n"
    "....................\n"
    "....................\n"
    "....................\n"
    "....................\n"
    "....................\n"
    "..........===.......\n"
    "....................\n"
    "....................\n"
    "....................\n"
    "..@.L...o...S....E..\n"
    "#######^^####~~#####\n"
    "#############~~#####\n"
    "####################\n"
    "####################\n";

// The map read, its route searched and its picture drawn once for the
// cases, with two deaths in the pit.
class MapPictureTest : public ::testing::Test {
protected:
    static std::unique_ptr<LevelView> view;
    static std::shared_ptr<Bitmap> picture;
    const int top = MapPicture::mapTop(2);

    static void SetUpTestSuite() {
        std::string error;
        view = LevelView::read("test map", SOURCE, error);
        ASSERT_TRUE(view) << error;
        RouteSearch search(*view);
        const Route route = search.find();
        ASSERT_TRUE(route.found) << route.failure;
        picture = MapPicture::draw(*view, route, {{7 * 80 + 40, 10 * 80 + 79}, {7 * 80 + 40, 10 * 80 + 79}},
                                   {"test map", "newcomer: without a death 90 %"});
    }
    static void TearDownTestSuite() {
        view.reset();
        picture.reset();
    }
    void SetUp() override { ASSERT_TRUE(picture); }

    // The pixel at (dx, dy) within the cell's square.
    std::uint32_t at(int column, int row, int dx, int dy) const {
        return picture->getPixel(MapPicture::MARGIN + column * MapPicture::TILE + dx,
                                 top + row * MapPicture::TILE + dy);
    }
};

std::unique_ptr<LevelView> MapPictureTest::view;
std::shared_ptr<Bitmap> MapPictureTest::picture;

TEST_F(MapPictureTest, TheTilesShowWhatTheyAre) {
    const int half = MapPicture::TILE / 2;
    EXPECT_GE(picture->width(), 20 * MapPicture::TILE);
    EXPECT_EQ(at(0, 0, half, half), MapPicture::SKY);
    EXPECT_EQ(at(0, 11, half, half), MapPicture::GROUND);
    EXPECT_EQ(at(0, 10, half, 1), MapPicture::GRASS) << "the ground's top";
    EXPECT_EQ(at(7, 10, 2, MapPicture::TILE / 2), MapPicture::DEADLY);
    EXPECT_EQ(at(13, 11, half, half), MapPicture::WATER);
    EXPECT_EQ(at(11, 5, half, 1), MapPicture::LEDGE);
    EXPECT_EQ(at(11, 5, half, MapPicture::TILE - 2), MapPicture::SKY) << "a ledge is thin";
}

// Each object is a lettered box coloured by what it does; coins are dots.
TEST_F(MapPictureTest, EachObjectIsMarkedByWhatItDoes) {
    const struct {
        int column;
        std::uint32_t colour;
        char letter;
    } marks[] = {{2, MapPicture::WAY, '@'},
                 {17, MapPicture::WAY, 'E'},
                 {4, MapPicture::TRIGGER, 'L'},
                 {12, MapPicture::FOE, 'S'}};
    for (const auto& mark : marks) {
        EXPECT_EQ(at(mark.column, 9, 3, 3), mark.colour) << mark.letter;
        EXPECT_EQ(at(mark.column, 9, 0, 0), MapPicture::SKY) << mark.letter;
    }
    for (const auto& thing : view->things) {
        if (thing.column == 12) {
            EXPECT_EQ(MapPicture::markOf(thing).letter, 'S');
            EXPECT_EQ(MapPicture::markOf(thing).name, "Enemy (swordsman)");
        }
        if (thing.column == 8) {
            EXPECT_TRUE(MapPicture::markOf(thing).dot) << "a coin";
        }
    }
    EXPECT_EQ(at(8, 9, MapPicture::TILE / 2, MapPicture::TILE / 2), MapPicture::COIN);
}

// The route runs from the entrance to the flag over the pit; the deaths are
// crosses where they were; a fall below the grid's floor kills, and the line
// says so.
TEST_F(MapPictureTest, TheRouteTheDeathsAndTheKillLineAreDrawn) {
    int routePixels = 0;
    for (int x = 0; x < picture->width(); ++x) {
        for (int y = top; y < top + 14 * MapPicture::TILE; ++y) routePixels += picture->getPixel(x, y) == MapPicture::ROUTE;
    }
    EXPECT_GT(routePixels, 15 * MapPicture::TILE) << "a line from the entrance to the flag";
    // The cross's middle: the feet at the pit's floor, half a tile up.
    EXPECT_EQ(at(7, 10, MapPicture::TILE / 2, MapPicture::TILE / 2), MapPicture::INK);
    int dashes = 0;
    for (int x = 0; x < 20 * MapPicture::TILE; ++x) dashes += at(0, 0, x, 1080 * MapPicture::TILE / 80) == MapPicture::DEADLY;
    EXPECT_GT(dashes, 5 * MapPicture::TILE);
}

// With the camera's lowest view at the grid's floor (the usual map) a fall
// out of the grid kills: the line is drawn just inside the picture's last
// row, not left out below it.
TEST_F(MapPictureTest, AKillLineAtTheGridsFloorIsDrawnInsideThePicture) {
    std::string source = SOURCE;
    source.replace(source.find("locks 0 0 0 -1"), 14, "locks 0 9999 0 -1");
    std::string error;
    const auto floorView = LevelView::read("floor map", source, error);
    ASSERT_TRUE(floorView) << error;
    const auto floorPicture = MapPicture::draw(*floorView, Route{}, {}, {"floor map"});
    ASSERT_TRUE(floorPicture);
    const std::string grid = source.substr(source.find("grid\n") + 5);
    const int rows = static_cast<int>(std::count(grid.begin(), grid.end(), '\n'));
    int dashes = 0;
    for (int x = 0; x < 20 * MapPicture::TILE; ++x)
        dashes += floorPicture->getPixel(MapPicture::MARGIN + x, MapPicture::mapTop(1) + rows * MapPicture::TILE - 2) == MapPicture::DEADLY;
    EXPECT_GT(dashes, 5 * MapPicture::TILE);
}

// A swim through a hoop (which opens the door in the wall) is drawn in the
// pool: no line strays off to the map's corner from where the swim ends.
TEST_F(MapPictureTest, ASwimThroughAHoopIsDrawnWhereItSwims) {
    const char* const hoopSource =
        "town 0\nplace 0\nscenery 1\nlocks 0 0 0 -1\nlegend\n"
        ".  empty\n#  tile 26\n~  tile 122\n@  object 1 flag 2\nE  object 2 flag 2\nD  object 12\n"
        "O  tile 122 object 64 flag 4\n"
        "grid\n"
        ".....................#........\n"
        ".....................#........\n"
        ".....................#........\n"
        ".....................#........\n"
        ".....................#........\n"
        ".....................#........\n"
        ".....................#........\n"
        ".....................#........\n"
        "..@..................D.....E..\n"
        "############~~~~##############\n"
        "############~O~~##############\n"
        "##############################\n"
        "links\n13,10 -> 21,8\n";
    std::string error;
    const auto hoopView = LevelView::read("hoop map", hoopSource, error);
    ASSERT_TRUE(hoopView) << error;
    RouteSearch search(*hoopView);
    const Route route = search.find();
    ASSERT_TRUE(route.found) << route.failure;
    ASSERT_TRUE(std::any_of(route.steps.begin(), route.steps.end(),
                            [](const RouteStep& s) { return s.what == RouteStep::Do::SWIM && s.thing >= 0; }))
        << route.describe();
    const auto hoopPicture = MapPicture::draw(*hoopView, route, {}, {"hoop map"});
    ASSERT_TRUE(hoopPicture);
    // The route keeps to the floor's row and the pool below it: nothing
    // above the player's head on the floor (rows 0 to 6).
    int stray = 0;
    const int mapTop = MapPicture::mapTop(1);
    for (int x = 0; x < hoopPicture->width(); ++x) {
        for (int y = mapTop; y < mapTop + 7 * MapPicture::TILE; ++y) stray += hoopPicture->getPixel(x, y) == MapPicture::ROUTE;
    }
    EXPECT_EQ(stray, 0) << route.describe();
}

}  // namespace
