/*
 * Checks the list of commands that Graphics builds from fills, tile batches, triangles and quads,
 * without rendering any of them. Each test issues drawing calls on a surface and reads commands()
 * back: positions, colours, uvs, indices, texture, blend and smoothing. The tile tests share a
 * fixture whose sheet has known rectangles, so the expected corners can be worked out by hand. The
 * quad and reuse tests compare whole lists with sameCommands, taking as reference either the
 * matching drawTriangles call or a newly made surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"
#include "support/SameCommands.h"

namespace {
constexpr double PI = 3.14159265358979323846;

struct Corner {
    float x, y;
};

// A 64 by 32 sheet: tile 0 is 16x8 at the origin with its top-left corner as
// centre; tile 1 is 16x8 at (16, 8) centred at (8, 4).
class TileBatchTest : public ::testing::Test {
protected:
    // Declared before the sheet because members are initialised in declaration order and the sheet
    // is built from this pointer.
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(64, 32);
    Tilesheet sheet{bitmap};
    Graphics graphics;

    void SetUp() override {
        // The order of these two calls fixes the tile indices 0 and 1 that the data lists below
        // refer to.
        sheet.addTileRect({0, 0, 16, 8});
        sheet.addTileRect({16, 8, 16, 8}, FloatPoint{8, 4});
    }
};

// Compares four consecutive vertices from first on, which for an unturned tile run top-left,
// top-right, bottom-right, bottom-left. The indexing is unchecked, so the caller has to assert the
// vertex count beforehand. The tolerance absorbs rounding: the sine of the double nearest to PI,
// for one, is not exactly 0.
void expectCorners(const std::vector<Vertex>& vertices, std::size_t first, const Corner (&expected)[4]) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(vertices[first + i].x, expected[i].x, 1e-4) << "corner " << i;
        EXPECT_NEAR(vertices[first + i].y, expected[i].y, 1e-4) << "corner " << i;
    }
}
}  // namespace

TEST(GraphicsTest, FillRectIsOneSolidQuadInCallOrder) {
    Graphics g;
    // 0xff8000 splits into red 255, green 128 and blue 0, each divided by 255. The rectangle
    // starts at (10, 20) and is 30 by 40, so it ends at (40, 60).
    g.fillRect(10, 20, 30, 40, 0xff8000, 0.5);
    g.fillRect(0, 0, 1, 1, 0x0000ff);
    ASSERT_EQ(g.commands().size(), 2u);
    const DrawCommand& c = g.commands()[0];
    EXPECT_EQ(c.texture, nullptr);
    ASSERT_EQ(c.vertices.size(), 4u);
    EXPECT_EQ(c.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    expectCorners(c.vertices, 0, {{10, 20}, {40, 20}, {40, 60}, {10, 60}});
    EXPECT_FLOAT_EQ(c.vertices[0].r, 1.0f);
    EXPECT_NEAR(c.vertices[0].g, 128 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(c.vertices[0].b, 0.0f);
    EXPECT_FLOAT_EQ(c.vertices[0].a, 0.5f);
    EXPECT_FLOAT_EQ(g.commands()[1].vertices[0].b, 1.0f);

    // A coordinate that is not a number and a width of zero each make the call add nothing, so the
    // count stays at 2.
    g.fillRect(std::nan(""), 0, 5, 5, 0);
    g.fillRect(0, 0, 0, 5, 0);
    EXPECT_EQ(g.commands().size(), 2u);
    g.clear();
    EXPECT_TRUE(g.commands().empty());
}

// Each case draws one tile from a flat record: x, y, tile index, then the fields its flags ask
// for, in the order scale, rotation, red, green, blue, alpha. A corner is its offset from the
// tile's centre, transformed and then moved by x, y. The plain case takes the top-left offset (-8,
// -4) of tile 1 to (10 - 8, 20 - 4) = (2, 16); with scale 2 the offset doubles and the corner
// lands at (-6, 12).
TEST_F(TileBatchTest, EachFlagWordReadsItsRecordAndPlacesCornersAboutTheCentre) {
    struct Case {
        const char* name;
        int flags;
        // With TILE_TRANS_2x2 four matrix values a, b, c, d follow the index, and the scale and
        // rotation flags then take no room: the case that sets all of them plus alpha has 3 + 4 +
        // 1 = 8 values.
        std::vector<double> data;
        // The matrix sends an offset (x, y) to (a * x + c * y, b * x + d * y). In the shear case a
        // = 1, b = 0.5, c = 0.25, d = 1, so (16, 8) becomes (16 + 2, 8 + 8) = (18, 16); swapping b
        // and c would give (20, 12).
        Corner corners[4];
        float rgba[4];
    } cases[] = {
        {"plain, centred tile", 0, {10, 20, 1}, {{2, 16}, {18, 16}, {18, 24}, {2, 24}}, {1, 1, 1, 1}},
        {"scale", Graphics::TILE_SCALE, {10, 20, 1, 2}, {{-6, 12}, {26, 12}, {26, 28}, {-6, 28}}, {1, 1, 1, 1}},
        {"quarter turn is clockwise on screen", Graphics::TILE_ROTATION, {0, 0, 0, PI / 2},
         {{0, 0}, {0, 16}, {-8, 16}, {-8, 0}}, {1, 1, 1, 1}},
        {"scale then rotation", Graphics::TILE_SCALE | Graphics::TILE_ROTATION, {0, 0, 0, 2, PI},
         {{0, 0}, {-32, 0}, {-32, -16}, {0, -16}}, {1, 1, 1, 1}},
        {"2x2 mirror", Graphics::TILE_TRANS_2x2, {5, 5, 0, -1, 0, 0, 1}, {{5, 5}, {-11, 5}, {-11, 13}, {5, 13}},
         {1, 1, 1, 1}},
        {"2x2 shear uses b and c", Graphics::TILE_TRANS_2x2, {0, 0, 0, 1, 0.5, 0.25, 1},
         {{0, 0}, {16, 8}, {18, 16}, {2, 8}}, {1, 1, 1, 1}},
        {"2x2 wins over scale and rotation",
         Graphics::TILE_TRANS_2x2 | Graphics::TILE_SCALE | Graphics::TILE_ROTATION | Graphics::TILE_ALPHA,
         {0, 0, 0, 2, 0, 0, 2, 0.5}, {{0, 0}, {32, 0}, {32, 16}, {0, 16}}, {1, 1, 1, 0.5f}},
        {"rgb", Graphics::TILE_RGB, {0, 0, 0, 0.5, 0.25, 0.75}, {{0, 0}, {16, 0}, {16, 8}, {0, 8}},
         {0.5f, 0.25f, 0.75f, 1}},
        {"alpha", Graphics::TILE_ALPHA, {0, 0, 0, 0.3}, {{0, 0}, {16, 0}, {16, 8}, {0, 8}}, {1, 1, 1, 0.3f}},
        {"every scalar field in order",
         Graphics::TILE_SCALE | Graphics::TILE_ROTATION | Graphics::TILE_RGB | Graphics::TILE_ALPHA,
         {100, 0, 1, 0.5, 0, 0.1, 0.2, 0.3, 0.4}, {{96, -2}, {104, -2}, {104, 2}, {96, 2}},
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"2x2, rgb and alpha", Graphics::TILE_TRANS_2x2 | Graphics::TILE_RGB | Graphics::TILE_ALPHA,
         {0, 0, 0, 1, 0, 0, 1, 0.9, 0.8, 0.7, 0.6}, {{0, 0}, {16, 0}, {16, 8}, {0, 8}}, {0.9f, 0.8f, 0.7f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's surface, so without this the count below would grow from
        // case to case.
        graphics.clear();
        graphics.drawTiles(sheet, c.data, false, c.flags);
        // Guards the [0] below. A failed ASSERT leaves the whole test function, so the remaining
        // cases are then not run.
        ASSERT_EQ(graphics.commands().size(), 1u);
        const DrawCommand& cmd = graphics.commands()[0];
        ASSERT_EQ(cmd.vertices.size(), 4u);
        EXPECT_EQ(cmd.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
        EXPECT_EQ(cmd.texture, bitmap);
        EXPECT_FALSE(cmd.smooth);
        EXPECT_EQ(cmd.blend, BlendMode::Normal);
        expectCorners(cmd.vertices, 0, c.corners);
        // All four vertices carry the same colour, and a channel the flags leave out of the record
        // stays at 1.
        for (const Vertex& v : cmd.vertices) {
            EXPECT_NEAR(v.r, c.rgba[0], 1e-6);
            EXPECT_NEAR(v.g, c.rgba[1], 1e-6);
            EXPECT_NEAR(v.b, c.rgba[2], 1e-6);
            EXPECT_NEAR(v.a, c.rgba[3], 1e-6);
        }
    }
}

// Two records of three values, one for each tile, end up in a single command. Tile 1 lies at (16,
// 8) and is 16 by 8 on the 64 by 32 sheet, so u runs from 16 / 64 = 0.25 to 32 / 64 = 0.5 and v
// from 8 / 32 = 0.25 to 16 / 32 = 0.5. The blend flag adds no value to a record; it sets the blend
// of the command.
TEST_F(TileBatchTest, UvsComeFromTheTileRectOverTheSheetSize) {
    graphics.drawTiles(sheet, {0, 0, 0, 50, 50, 1}, true, Graphics::TILE_BLEND_OVERLAY);
    ASSERT_EQ(graphics.commands().size(), 1u);
    const DrawCommand& cmd = graphics.commands()[0];
    EXPECT_TRUE(cmd.smooth);
    EXPECT_EQ(cmd.blend, BlendMode::Overlay);
    ASSERT_EQ(cmd.vertices.size(), 8u);
    const float uv[8][2] = {{0, 0},       {0.25, 0},   {0.25, 0.25}, {0, 0.25},
                            {0.25, 0.25}, {0.5, 0.25}, {0.5, 0.5},   {0.25, 0.5}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(cmd.vertices[i].u, uv[i][0]) << i;
        EXPECT_FLOAT_EQ(cmd.vertices[i].v, uv[i][1]) << i;
    }
    // The second tile's indices point at its own four vertices.
    EXPECT_EQ(cmd.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

// A bad tile in a full record is dropped and reading goes on after it, so the negative index case
// still draws its second tile. A record with too few values left ends the reading instead: with
// TILE_RGB and TILE_ALPHA a record needs 3 + 3 + 1 = 7 values, and the 6 given draw nothing.
TEST_F(TileBatchTest, BadTilesAreSkippedAndAShortListEndsTheBatch) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        int flags;
        std::vector<double> data;
        std::size_t tiles;
    } cases[] = {
        {"empty list", 0, {}, 0},
        {"negative index", 0, {0, 0, -1, 0, 0, 1}, 1},
        {"index past the sheet", 0, {0, 0, 2, 0, 0, 0}, 1},
        {"huge index", 0, {0, 0, 1e300}, 0},
        {"NaN position", 0, {std::nan(""), 0, 0, 1, 1, 0}, 1},
        {"infinite scale", Graphics::TILE_SCALE, {0, 0, 0, inf, 0, 0, 0, 1}, 1},
        {"trailing partial record", 0, {0, 0, 0, 5, 5}, 1},
        {"record shorter than its flags ask", Graphics::TILE_RGB | Graphics::TILE_ALPHA, {0, 0, 0, 1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics.clear();
        graphics.drawTiles(sheet, c.data, true, c.flags);
        // A batch whose tiles are all dropped may leave no command, so the first one is read only
        // when the list has one.
        std::size_t vertices = graphics.commands().empty() ? 0 : graphics.commands()[0].vertices.size();
        EXPECT_EQ(vertices, c.tiles * 4);
        EXPECT_LE(graphics.commands().size(), 1u);
    }
}

// Both tile indices are valid, yet neither sheet yields a command. The second bitmap is disposed
// only after the sheet was built and its tile added, so checking for pixels at construction would
// not be enough.
TEST(GraphicsTest, TilesOfASheetWithoutPixelsDrawNothing) {
    Graphics g;
    Tilesheet none{nullptr};
    none.addTileRect({0, 0, 4, 4});
    g.drawTiles(none, {0, 0, 0}, true, 0);
    auto disposed = std::make_shared<Bitmap>(8, 8);
    Tilesheet sheet{disposed};
    sheet.addTileRect({0, 0, 4, 4});
    disposed->dispose();
    g.drawTiles(sheet, {0, 0, 0}, true, 0);
    EXPECT_TRUE(g.commands().empty());
}

// Indices are read in threes: 0, 1, 2 is kept; 0, 2, 9 names a vertex that does not exist; 3, -1,
// 1 has a negative index; 2, 3, 0 is kept; the last 1 is short of a triangle.
TEST(GraphicsTest, DrawTrianglesKeepsOnlyWholeTrianglesOfExistingVertices) {
    Graphics g;
    auto texture = std::make_shared<Bitmap>(2, 2);
    // Four vertices plus a stray x; uvs for only the first two.
    std::vector<float> vertices{0, 0, 10, 0, 10, 10, 0, 10, 99};
    // Vertex 1 takes its u from here, while vertex 3 lies past the end of the list and must get 0,
    // 0.
    std::vector<float> uvs{0, 0, 1, 0};
    std::vector<int> indices{0, 1, 2, 0, 2, 9, 3, -1, 1, 2, 3, 0, 1};
    g.drawTriangles(texture, vertices, indices, uvs, false, 0.5f, 1, 1, 0.25f, BlendMode::Overlay);
    ASSERT_EQ(g.commands().size(), 1u);
    const DrawCommand& c = g.commands()[0];
    EXPECT_EQ(c.vertices.size(), 4u);
    EXPECT_EQ(c.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_FLOAT_EQ(c.vertices[1].u, 1);
    EXPECT_FLOAT_EQ(c.vertices[3].u, 0);
    EXPECT_FLOAT_EQ(c.vertices[3].v, 0);
    EXPECT_FLOAT_EQ(c.vertices[2].r, 0.5f);
    EXPECT_FLOAT_EQ(c.vertices[2].a, 0.25f);
    EXPECT_EQ(c.blend, BlendMode::Overlay);
    EXPECT_FALSE(c.smooth);

    // Nothing usable: no command at all.
    g.drawTriangles(texture, {0, 0}, {0, 1, 2, 0}, {}, true);
    // A corner that is not finite takes its triangle with it, and here that is the only triangle.
    g.drawTriangles(texture, {std::nanf(""), 0, 1, 0, 1, 1}, {0, 1, 2}, {}, true);
    EXPECT_EQ(g.commands().size(), 1u);
}

// Quads are the command drawTriangles makes of their corners with the two
// triangles 4k, 4k + 1, 4k + 2 and 4k + 2, 4k + 3, 4k of each quad k, on a
// new surface and on one reusing the storage of earlier commands, whatever
// corner a float cannot hold.
TEST(GraphicsTest, QuadsAreTheirTrianglesDrawnTheCheckedWay) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    const std::vector<float> square{0, 0, 10, 0, 10, 10, 0, 10};
    // Joins corner lists into one flat list, so that a case can put a bad quad between two good
    // ones.
    auto join = [](std::initializer_list<std::vector<float>> parts) {
        std::vector<float> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case {
        const char* name;
        // x, y pairs, four to a quad and so eight floats each.
        std::vector<float> corners;
    };
    const Case cases[] = {
        {"one finite", square},
        {"corner 1 infinite", {0, 0, inf, 0, 10, 10, 0, 10}},
        {"corner 0 not a number", {nan, 0, 10, 0, 10, 10, 0, 10}},
        {"corner 2 infinite, shared by both", {0, 0, 10, 0, 10, -inf, 0, 10}},
        {"every corner", {nan, nan, nan, nan, nan, nan, nan, nan}},
        {"three finite", join({square, {5, 5, 20, 5, 20, 20, 5, 20}, square})},
        {"the middle one of three not finite", join({square, {5, 5, inf, 5, 20, 20, 5, 20}, square})},
        {"a corner short of a whole quad after the last", join({square, {7, 7, 8, 8, 9, 9}})},
        {"none", {}},
    };
    auto texture = std::make_shared<Bitmap>(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The division drops an unfinished quad: the case with 8 + 6 = 14 floats counts one. Its
        // three extra corners still go into vertices, so drawQuads receives 7 of them and has to
        // ignore the last 3.
        const std::size_t quads = c.corners.size() / 8;
        std::vector<float> uvs;
        std::vector<Vertex> vertices;
        std::vector<int> triangles;
        for (std::size_t i = 0; i + 1 < c.corners.size(); i += 2) {
            // Corners 0 and 2 of each quad (i % 8 of 0 and 4) get an infinite v, so both ways of
            // drawing must also agree on a texture coordinate that is not finite.
            const float u = static_cast<float>(i % 8) / 8, v = i % 4 == 0 ? inf : 0.5f;
            uvs.insert(uvs.end(), {u, v});
            vertices.push_back(Vertex{c.corners[i], c.corners[i + 1], 0.5f, 0.5f, 0.5f, 0.5f, u, v});
        }
        for (int k = 0; k < static_cast<int>(quads); ++k) {
            // Quad 1, for example, gives 4, 5, 6 and 6, 7, 4. Corners 0 and 2 belong to both
            // triangles, so losing one of them loses the quad, while losing corner 1 or 3 leaves
            // one triangle.
            for (int corner : {0, 1, 2, 2, 3, 0}) triangles.push_back(4 * k + corner);
        }
        // The reference gets the corners of whole quads only, so leftover ones cannot enter it as
        // vertices.
        const std::vector<float> whole(c.corners.begin(), c.corners.begin() + static_cast<long>(8 * quads));
        Graphics checked;
        checked.drawTriangles(texture, whole, triangles, uvs, false, 0.5f, 0.5f, 0.5f, 0.5f);
        Graphics fresh;
        fresh.drawQuads(texture, vertices, false);
        EXPECT_TRUE(sameCommands(fresh.commands(), checked.commands()));
        Graphics oneByOne;
        oneByOne.beginQuads(texture, false);
        // A span of fixed extent 4 requires four vertices to be there, which holds because quads
        // was rounded down.
        for (std::size_t k = 0; k < quads; ++k) oneByOne.addQuad(std::span<const Vertex, 4>(vertices.data() + 4 * k, 4));
        oneByOne.endQuads();
        EXPECT_TRUE(sameCommands(oneByOne.commands(), checked.commands()));
        Graphics reused;
        // These calls leave commands with other vertex counts, textures, colours and smoothing
        // behind, so a value that survived the clear would show up in the comparison.
        reused.drawTriangles(nullptr, {0, 0, 1, 0, 1, 1, 2, 2, 3, 3}, {0, 1, 2, 2, 3, 4}, {}, true, 0.5f);
        reused.drawQuads(texture, std::vector<Vertex>(12, Vertex{1, 2}), true);
        reused.fillRect(0, 0, 5, 5, 0xff0000, 0.5);
        reused.clear();
        reused.drawQuads(texture, vertices, false);
        EXPECT_TRUE(sameCommands(reused.commands(), checked.commands()));
    }
}

// A command of quads added one at a time ends at the next drawing call or
// clear, whichever comes first: quads added after it draw nothing, and one
// that got no triangle leaves no command.
TEST(GraphicsTest, AQuadCommandEndsAtTheNextDrawingCall) {
    auto texture = std::make_shared<Bitmap>(4, 4);
    const Vertex square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const float nan = std::nanf("");
    // Corners 0, 1 and 3 are not finite, so triangles 0, 1, 2 and 2, 3, 0 each lose a corner and
    // the quad adds nothing.
    const Vertex lost[4] = {{nan, 0}, {10, nan}, {10, 10}, {nan, 10}};

    Graphics surface;
    // No beginQuads has come before, so there is no command for this quad to join.
    surface.addQuad(square);
    EXPECT_TRUE(surface.commands().empty());
    surface.beginQuads(texture);
    surface.addQuad(square);
    surface.fillRect(0, 0, 5, 5, 0xff0000);
    // The rectangle has ended the quad command, so this square must neither join it nor start a
    // third command, and endQuads finds nothing to finish.
    surface.addQuad(square);
    surface.endQuads();
    Graphics expected;
    expected.drawQuads(texture, square);
    expected.fillRect(0, 0, 5, 5, 0xff0000);
    EXPECT_TRUE(sameCommands(surface.commands(), expected.commands()));

    surface.beginQuads(texture);
    surface.addQuad(lost);
    // Begins anew while the command that only got the lost quad is still open. The clear below
    // then drops the two commands from before as well as the open one, and the square after it
    // draws nothing.
    surface.beginQuads(texture);
    surface.addQuad(square);
    surface.clear();
    surface.addQuad(square);
    surface.endQuads();
    EXPECT_TRUE(surface.commands().empty());
    surface.drawQuads(texture, square);
    EXPECT_TRUE(sameCommands(surface.commands(), {expected.commands().front()}));
}

// A surface cleared and drawn again reuses the cleared commands' storage:
// what it then holds must be exactly what a new surface given the same calls
// holds, whatever the commands before the clear were (more or fewer
// vertices, another texture, blend or smoothing, no texture at all).
TEST(GraphicsTest, ARedrawnSurfaceHoldsExactlyWhatANewOneDrawn) {
    auto first = std::make_shared<Bitmap>(4, 4);
    auto second = std::make_shared<Bitmap>(8, 8);
    auto sheetBitmap = std::make_shared<Bitmap>(64, 32);
    Tilesheet sheet{sheetBitmap};
    sheet.addTileRect({0, 0, 16, 8});
    const std::vector<float> pentagon{0, 0, 10, 0, 12, 8, 5, 12, -2, 8};
    const std::vector<int> fan{0, 1, 2, 0, 2, 3, 0, 3, 4};

    auto busy = [&](Graphics& g) {
        g.drawTriangles(first, pentagon, fan, {0, 0, 1, 0, 1, 1, 0, 1, 0.5f, 0.5f}, false, 0.5f, 0.5f, 0.5f, 0.5f,
                        BlendMode::Overlay);
        g.drawTiles(sheet, {1, 2, 0, 3, 4, 0, 5, 6, 0}, false, Graphics::TILE_BLEND_MULTIPLY);
        g.fillRect(0, 0, 5, 5, 0xff0000, 0.5);
        g.drawTriangles(second, pentagon, fan, {}, true);
    };
    // Position by position this frame differs from busy: its command 1 is a rectangle where busy
    // has a tile batch, and command 2 is the reverse. Reused storage thus has to change texture,
    // vertex count and blend. The call that draws nothing must not take up a position.
    auto quiet = [&](Graphics& g) {
        g.drawTriangles(second, {1, 1, 2, 1, 2, 2}, {0, 1, 2}, {0, 0, 1, 0, 1, 1}, true);
        g.fillRect(3, 3, 1, 1, 0x00ff00);
        g.drawTriangles(nullptr, {0, 0}, {0, 1, 2}, {}, true);  // nothing usable
        g.drawTiles(sheet, {7, 8, 0}, true, 0);
        g.drawTriangles(first, pentagon, {0, 1, 2}, {0, 0}, true);
    };
    // Commands of quads, which keep their indices from step to step.
    auto quads = [&](std::size_t count, bool lost) {
        // Returns a frame to be run later. count and lost are copied because they are parameters
        // that end with this call; the bitmaps are used by reference and outlive the frames.
        return [&, count, lost](Graphics& g) {
            const float inf = std::numeric_limits<float>::infinity();
            g.beginQuads(first);
            for (std::size_t k = 0; k < count; ++k) {
                const float x = static_cast<float>(k);
                // When lost is set, corner 1 of quad 1 is infinite. That quad keeps only its
                // triangle 2, 3, 0, so the command's indices leave the regular pattern from there
                // on.
                const Vertex corners[4] = {{x, 0}, {lost && k == 1 ? inf : x + 1, 0}, {x + 1, 1}, {x, 1}};
                g.addQuad(corners);
            }
            g.endQuads();
            g.drawQuads(second, std::vector<Vertex>(4 * count, Vertex{1, 2}));
        };
    };
    struct Case {
        const char* name;
        // Run in order on one surface with a clear before each; only what the last one leaves is
        // compared.
        std::vector<std::function<void(Graphics&)>> frames;
    };
    const Case cases[] = {
        {"five quads then two", {quads(5, false), quads(2, false)}},
        {"two quads then five", {quads(2, false), quads(5, false)}},
        {"five quads, none, three", {quads(5, false), quads(0, false), quads(3, false)}},
        {"quads then quads with a corner lost", {quads(5, false), quads(4, true)}},
        {"quads with a corner lost then quads", {quads(4, true), quads(5, false)}},
        {"quads then busy", {quads(5, false), busy}},
        {"busy then quads", {busy, quads(3, false)}},
        {"busy then quiet", {busy, quiet}},
        {"quiet then busy", {quiet, busy}},
        {"busy, quiet, busy", {busy, quiet, busy}},
        {"busy, empty, quiet", {busy, [](Graphics&) {}, quiet}},
        {"busy, one rectangle, quiet", {busy, [](Graphics& g) { g.fillRect(1, 1, 2, 2, 0x0000ff); }, quiet}},
    };
    for (const Case& c : cases) {
        Graphics reused;
        for (const auto& frame : c.frames) {
            reused.clear();
            frame(reused);
        }
        // Runs only the last frame, so a trace of the earlier ones in the reused surface shows as
        // a difference.
        Graphics fresh;
        c.frames.back()(fresh);
        EXPECT_TRUE(sameCommands(reused.commands(), fresh.commands())) << c.name;
    }
}

// Cleared commands let go of their textures by the second clear, also when
// the surface draws nothing in between, and a call that drew nothing holds
// no texture at all.
TEST(GraphicsTest, ClearedSurfacesLetGoOfTheirTextures) {
    auto texture = std::make_shared<Bitmap>(4, 4);
    // Does not keep the bitmap alive, so it expires as soon as no shared pointer is left.
    std::weak_ptr<Bitmap> watch = texture;
    Graphics g;
    g.drawTriangles(texture, {0, 0, 1, 0, 1, 1}, {0, 1, 2}, {}, true);
    g.clear();
    g.clear();
    // One vertex cannot make the triangle 0, 1, 2. If the call kept the texture all the same, the
    // check below would fail.
    g.drawTriangles(texture, {0, 0}, {0, 1, 2}, {}, true);
    // Gives up the test's own reference. The surface is still alive here, so its destructor cannot
    // be what frees the bitmap.
    texture.reset();
    EXPECT_TRUE(watch.expired());
}
