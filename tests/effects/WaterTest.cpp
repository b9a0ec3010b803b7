#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/Main.h"
#include "effects/Anim.h"
#include "effects/Water.h"
#include "platform/DisplayObject.h"
#include "world/WorldTestSupport.h"

namespace {

class WaterTest : public WorldTest {
protected:
    std::shared_ptr<DisplayObject> canvas;
    std::shared_ptr<DisplayObject> previousCanvas;

    void SetUp() override {
        WorldTest::SetUp();
        Map::init(60, 10);
        canvas = std::make_shared<DisplayObject>();
        previousCanvas = Main::CANVAS;
        Main::CANVAS = canvas;
    }
    void TearDown() override {
        Main::CANVAS = previousCanvas;
        WorldTest::TearDown();
    }

    // A water placed at the cell as the level places it, then started.
    std::shared_ptr<Water> place(Int column, Int row) {
        auto water = std::make_shared<Water>();
        Sprites::add(water, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        water->start();
        return water;
    }
    static Int tileAt(Int column, Int row) { return Map::getTile(Map::cellAt(column, row)); }
};

TEST_F(WaterTest, SpansAndFrameBoxes) {
    struct Case {
        const char* what;
        Int column, row;
        Int wallLeft, wallRight;  // -1: none
        Int left, right;
    };
    const Case cases[] = {
        {"solid both sides", 30, 4, 29, 31, 0, 0},
        {"open to the right", 30, 4, 29, -1, 0, 26},
        {"open to the left", 30, 4, -1, 31, -26, 0},
        {"stops at the grid's left edge", 3, 4, -1, 4, -3, 0},
        {"stops at the grid's right edge", 57, 4, 56, -1, 0, 2},
    };
    for (const Case& c : cases) {
        Map::init(60, 10);
        if (c.wallLeft >= 0) setTile(c.wallLeft, c.row, 1);
        if (c.wallRight >= 0) setTile(c.wallRight, c.row, 1);
        auto water = place(c.column, c.row);
        EXPECT_EQ(water->left, c.left) << c.what;
        EXPECT_EQ(water->right, c.right) << c.what;
        const std::size_t n = static_cast<std::size_t>(4 * (c.right - c.left + 1) + 1);
        ASSERT_EQ(water->springs.size(), n) << c.what;
        EXPECT_EQ(water->lDeltas.size(), n);
        const Float placedX = c.column * 80.0 + 40;
        EXPECT_EQ(water->springs[0].x, placedX + 80 * c.left - 40) << c.what;
        EXPECT_EQ(water->springs[n - 1].x, placedX + 80 * c.right + 40) << c.what;
        EXPECT_EQ(water->springs[1].x - water->springs[0].x, 20);
        EXPECT_EQ(water->springs[0].TargetHeight, c.row * 80.0 - 1);
        EXPECT_EQ(water->width, (c.right - c.left + 1) * 80 + 10) << c.what;
        EXPECT_EQ(water->height, 80);
        EXPECT_EQ(water->y, (c.row + 1) * 80.0);
        // The box's left edge is the placed cell's left edge.
        EXPECT_EQ(water->x - water->width / 2, c.column * 80.0) << c.what;
        EXPECT_EQ(water->indices.size(), (n - 1) * 6);
        EXPECT_EQ(water->uvt.size(), (n - 1) * 8);
        EXPECT_EQ(water->layer, -999);
        for (Int j = c.left; j <= c.right; ++j) EXPECT_EQ(tileAt(c.column + j, c.row), 103) << c.what;
        if (c.column + c.left > 0) {
            EXPECT_NE(tileAt(c.column + c.left - 1, c.row), 103);
        }
        // No surface tile lands in the rows beside the surface row.
        for (Int col = 0; col < 60; ++col) {
            EXPECT_NE(tileAt(col, c.row - 1), 103);
            EXPECT_NE(tileAt(col, c.row + 1), 103);
        }
        Sprites::clearAll();
        EXPECT_TRUE(Water::waters.empty());
        for (Int j = c.left; j <= c.right; ++j) EXPECT_EQ(tileAt(c.column + j, c.row), Map::TILE_WATER) << c.what;
        Sprites::start();
    }
}

TEST_F(WaterTest, OverhangSpansOverlapAndSplashesGoToTheFirstBox) {
    // A pool under an overhang: cells 10..13 of row 5, the ceiling over 11.
    for (Int c = 10; c <= 13; ++c) setTile(c, 5, Map::TILE_WATER);
    setTile(9, 5, 1);
    setTile(14, 5, 1);
    setTile(11, 4, 1);
    auto first = place(10, 5);
    auto second = place(12, 5);
    EXPECT_EQ(first->left, 0);
    EXPECT_EQ(first->right, 3);
    EXPECT_EQ(second->left, -2);
    EXPECT_EQ(second->right, 1);
    ASSERT_EQ(Water::waters.size(), 2u);
    EXPECT_EQ(Water::waters[0], first);
    // The second keeps its box from its placed cell, and getSpring counts
    // from there too.
    EXPECT_EQ(second->x - second->width / 2, 12 * 80.0);
    EXPECT_EQ(Water::getSpring(second->x - second->width / 2 - (12 * 80.0 + 50)), 2);
    EXPECT_EQ(Water::getSpring(5), 1);  // the far left gets spring 1
}

TEST_F(WaterTest, SplashSinksThenSpreadsAndEndsNeverRise) {
    setTile(20, 5, 1);
    setTile(24, 5, 1);
    auto water = place(22, 5);  // three cells: 13 springs
    ASSERT_EQ(water->springs.size(), 13u);
    const Float rest = water->springs[6].TargetHeight;
    const int particles = countInTable<Anim>();
    water->Splash(6, false, 50);
    EXPECT_EQ(countInTable<Anim>(), particles);
    water->update();
    EXPECT_GT(water->springs[6].y, rest);  // pushed down first
    EXPECT_GT(water->springs[5].y, rest);  // neighbours follow through the spread
    EXPECT_NEAR(water->springs[5].y, water->springs[7].y, 1e-9);
    for (int k = 0; k < 3000; ++k) water->update();
    for (const auto& spring : water->springs) EXPECT_NEAR(spring.y, rest, 0.5);  // settling back

    // An end spring can be pushed down but never rises above its rest.
    WaterSpring end(0, 10, 10);
    end.Speed = 5;
    end.updatePosition(true);
    EXPECT_EQ(end.y, 10);
    WaterSpring inner(0, 10, 10);
    inner.Speed = 5;
    inner.updatePosition();
    EXPECT_EQ(inner.y, 10 - 4.9);

    // A calm surface stays calm.
    auto calm = place(22, 5);
    calm->update();
    for (const auto& spring : calm->springs) EXPECT_EQ(spring.y, spring.TargetHeight);

    // Index clamp and refusal.
    calm->Splash(100, false, 10);
    EXPECT_EQ(calm->springs.back().Speed, -10);
    const int before = countInTable<Anim>();
    calm->Splash(-1, true, 10);
    EXPECT_EQ(countInTable<Anim>(), before);
    calm->Splash(3, true, 50);
    EXPECT_EQ(countInTable<Anim>(), before + 10);
    for (const auto& o : Sprites::sprite) {
        auto drop = std::dynamic_pointer_cast<Anim>(o);
        if (!drop) continue;
        EXPECT_EQ(drop->fileName, "WaterParticle");
        EXPECT_EQ(drop->y, calm->springs[3].y + 50 - 1);  // start lifts it a pixel
        EXPECT_TRUE(drop->destroyOnImpact);
        EXPECT_LE(drop->vy, -10);
    }
}

TEST_F(WaterTest, DrawFlushesTheGamePackThenOneStripOverTheSprings) {
    setTile(20, 5, 1);
    setTile(22, 5, 1);
    auto water = place(21, 5);
    Map::cameraLeft = 1000;
    Map::cameraTop = 100;
    water->Splash(2, false, 30);
    water->update();
    pack->tileData.insert(pack->tileData.end(), {0, 0, 1});  // a pending tile
    water->draw();
    EXPECT_EQ(pack->flushes, 1);
    water->draw();
    EXPECT_EQ(pack->flushes, 1);  // nothing pending: no flush
    const auto& commands = canvas->graphics.commands();
    ASSERT_EQ(commands.size(), 2u);
    const auto& strip = commands[0];
    EXPECT_EQ(strip.indices.size(), 4u * 6);
    ASSERT_EQ(strip.vertices.size(), 16u);
    // Quad 1: springs 1 and 2 on top, the water's y at the bottom.
    EXPECT_FLOAT_EQ(strip.vertices[4].x, static_cast<float>(water->springs[1].x - 1000));
    EXPECT_FLOAT_EQ(strip.vertices[5].y, static_cast<float>(water->springs[2].y - 100));
    EXPECT_FLOAT_EQ(strip.vertices[6].y, static_cast<float>(water->y - 100));
    for (const auto& v : strip.vertices) {
        EXPECT_TRUE(v.u == 0 || v.u == 1);
        EXPECT_TRUE(v.v == 0 || v.v == 1);
    }
    const auto capacity = water->verts.capacity();
    water->draw();
    EXPECT_EQ(water->verts.capacity(), capacity);
}

TEST_F(WaterTest, ObjectsSplashOnEntryAndExit) {
    setTile(20, 5, 1);
    setTile(26, 5, 1);
    for (Int c = 21; c <= 25; ++c) setTile(c, 5, Map::TILE_WATER);
    auto water = place(21, 5);
    auto diver = std::make_shared<GameObject>();
    diver->canSplash = true;
    diver->width = 20;
    diver->height = 20;
    Sprites::add(diver, true, false, 21 * 80 + 70, 5 * 80 + 50, 0);
    const int before = countInTable<Anim>();
    diver->update();
    EXPECT_TRUE(diver->inWater);
    EXPECT_EQ(diver->water, water);
    EXPECT_EQ(countInTable<Anim>(), before + 10);
    const Int i = Water::getSpring(water->x - water->width / 2 - diver->x);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(water->springs[3].Speed, -50);
}

}  // namespace

namespace {

// A second clear (the table's and the level's, or any other pair) writes
// nothing more: the span and the cells beside it stay as the first left them.
TEST_F(WaterTest, ASecondClearLeavesTheGridAlone) {
    setTile(0, 4, 1);
    auto water = place(40, 4);  // open to the left: a span of 27 cells
    ASSERT_EQ(water->left, -26);
    const Float x = water->x;
    water->clear();
    const auto afterFirst = Map::map;
    water->clear();
    EXPECT_EQ(Map::map, afterFirst);
    EXPECT_EQ(water->x, x - (water->width / 2.0 - 40));
    EXPECT_TRUE(Water::waters.empty());
}

}  // namespace
