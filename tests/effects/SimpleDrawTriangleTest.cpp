/*
 * Checks the triangle mesh in two steps: what the constructor builds from a width and a height,
 * and what reaches the canvas on draw. The fixture swaps the global canvas for a fresh one before
 * a test and puts the old one back afterwards, so draw commands are counted from zero. Positions
 * go from the caller's shared points through updatePositions into the mesh, and draw turns them
 * into vertices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Main.h"
#include "effects/SimpleDrawTriangle.h"
#include "platform/DisplayObject.h"
#include "world/WorldTestSupport.h"

namespace {

class SimpleDrawTriangleTest : public WorldTest {
protected:
    std::shared_ptr<DisplayObject> canvas;
    std::shared_ptr<DisplayObject> previousCanvas;
    void SetUp() override {
        WorldTest::SetUp();
        canvas = std::make_shared<DisplayObject>();
        previousCanvas = Main::CANVAS;
        Main::CANVAS = canvas;
    }
    void TearDown() override {
        Main::CANVAS = previousCanvas;
        WorldTest::TearDown();
    }
    static SimpleDrawTriangle::Point at(Float x, Float y) { return std::make_shared<FloatPoint>(FloatPoint{x, y}); }
};

TEST_F(SimpleDrawTriangleTest, MeshSizes) {
    struct Case {
        Int width, height;
        std::size_t indices;
        std::vector<float> uvt;
    };
    // Each cell between the points gives 6 indices and 8 uvt numbers: 3 by 2 points make 2 cells,
    // so 12 and 16. A single row or column has no cell, yet keeps its points.
    const Case cases[] = {
        {2, 2, 6, {0, 0, 1, 0, 0, 1, 1, 1}},
        {3, 2, 12, {0, 0, 0.5, 0, 0, 1, 0.5, 1, 0.5, 0, 1, 0, 0.5, 1, 1, 1}},
        {1, 3, 0, {}},
        {2, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SimpleDrawTriangle mesh(c.width, c.height, "no/such/texture.png", 4);
        EXPECT_EQ(mesh.points.size(), static_cast<std::size_t>(c.width * c.height));
        EXPECT_EQ(mesh.indices.size(), c.indices);
        EXPECT_EQ(mesh.uvt, c.uvt);
        EXPECT_TRUE(mesh.alwaysOnScreen);
        EXPECT_EQ(mesh.layer, 4);
    }
    SimpleDrawTriangle one(2, 2, "no/such/texture.png", -999);
    EXPECT_EQ(one.indices, (std::vector<int>{0, 1, 2, 1, 2, 3}));
}

TEST_F(SimpleDrawTriangleTest, KeepsTheCallersPointsAndFlushesOnlyWhenVisible) {
    auto mesh = std::make_shared<SimpleDrawTriangle>(2, 2, "no/such/texture.png", -999);
    Sprites::add(mesh, true, false, 0, 0, 0);
    std::vector<SimpleDrawTriangle::Point> points = {at(100, 100), at(200, 100), at(100, 300), at(200, 300)};
    mesh->updatePositions(points);
    // The mesh holds the same point objects, so draw sees 250 and, less the camera's 50, emits
    // 200.
    points[1]->x = 250;  // moved after the hand-over
    Map::cameraLeft = 50;
    pack->tileData.insert(pack->tileData.end(), {0, 0, 1});  // a pending tile
    mesh->draw();
    EXPECT_EQ(pack->flushes, 1);
    ASSERT_EQ(canvas->graphics.commands().size(), 1u);
    const auto& v = canvas->graphics.commands()[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[1].x, 200);
    EXPECT_FLOAT_EQ(v[3].y, 300);

    mesh->visible = false;
    // This tile has to stay pending: a hidden mesh neither flushes nor draws.
    pack->tileData.insert(pack->tileData.end(), {0, 0, 1});  // a pending tile
    mesh->draw();
    EXPECT_EQ(pack->flushes, 1);
    EXPECT_EQ(canvas->graphics.commands().size(), 1u);

    // The list is taken at its own length: five points stay five, although the mesh was built for
    // four.
    mesh->updatePositions({at(0, 0), at(1, 1), at(2, 2), at(3, 3), at(4, 4)});
    EXPECT_EQ(mesh->points.size(), 5u);
    mesh->die();
    EXPECT_EQ(mesh->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

}  // namespace
