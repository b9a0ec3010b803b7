/*
 * Follows images from their file names to the draw commands made from them. A file name yields a
 * name, a frame grid and an anchor; the images of the given folders are packed onto one page, and
 * a name then leads to the index of its first frame. Draws append plain numbers to a list, and a
 * flush turns that list into vertices on a canvas. Pixels reach the page later than the layout
 * does, so tests that read them must have the images decoded first. The build tests write small
 * PNG files to a temporary folder, while the drawing tests add bitmaps directly.
 */
#include "graphics/TexturePack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "app/Main.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Tilesheet.h"
#include "platform/Trace.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"

namespace {

using Name = TexturePack::ImageName;

// The expected values are the name, columns, rows, centred and bottom. A suffix that is not a
// valid grid stays part of the name: "a_2x0" keeps its ending, while "e_2x3px" becomes "e" with 2
// columns and 3 rows.
TEST(TexturePackNames, FileNameRules) {
    struct Case {
        const char* file;
        Name expected;
    };
    const Case cases[] = {
        {"tree.png", {"tree", 1, 1, false, false}},
        {"Coin_8x1_centred.PNG", {"Coin", 8, 1, true, false}},
        {"coin_centred_8x1.png", {"coin", 1, 1, true, false}},  // the grid after "_centred" is dropped
        {"door_bottom.png", {"door", 1, 1, false, true}},
        {"run_4x2_bottom.png", {"run", 4, 2, false, true}},
        {"both_bottom_centred.png", {"both", 1, 1, true, true}},
        {"hero_walk.png", {"hero_walk", 1, 1, false, false}},
        {"a_2x0.png", {"a_2x0", 1, 1, false, false}},  // a count below 1
        {"b_ax2.png", {"b_ax2", 1, 1, false, false}},  // a missing count
        {"c_1X3.png", {"c", 1, 3, false, false}},      // capital X
        {"d_3x.png", {"d_3x", 1, 1, false, false}},    // fewer than three characters
        {"e_2x3px.png", {"e", 2, 3, false, false}},    // a leading run of digits
        {"!Big.JPG", {"Big", 1, 1, false, false}},
        {"!sky_2x2.jpeg", {"sky", 2, 2, false, false}},
        {"multi.dots_2x1.png", {"multi", 2, 1, false, false}},
        {"Tile_Water.png", {"Tile_Water", 1, 1, false, false}},
        {"NormalText12", {"NormalText12", 1, 1, false, false}},  // glyph images have no extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(TexturePack::parseImageName(c.file), c.expected);
    }
}

// Gives the name tests a pack to fill by hand, without any folder to read.
class PlainPack : public TexturePack {
public:
    PlainPack() = default;
};

TEST(TexturePackNames, ImageExtensions) {
    PlainPack pack;
    // Case does not matter, and a name without a dot is taken as its own extension, so "png"
    // passes.
    for (const char* yes : {"a.png", "a.PNG", "b.jpg", "c.JpEg", "png", "x.y.png"}) EXPECT_TRUE(pack.isImage(yes)) << yes;
    // Only the part after the last dot counts and it must match whole, which rules out "a.png.bak"
    // and "jpgs".
    for (const char* no : {"a.gif", "notes.txt", "a.png.bak", "a.", "jpgs"}) EXPECT_FALSE(pack.isImage(no)) << no;
}

// The first index holding a name, as a walk of the list finds it.
Int indexByWalk(const TexturePack& pack, const std::string& name) {
    // Later frames of a grid have empty names, so without this test a search for "" would return
    // the first of them.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < pack.fileNames.size(); ++i)
        if (pack.fileNames[i] == name) return static_cast<Int>(i);
    return -1;
}

// The look-up answers as a walk of the list would, also after the list was
// replaced, grown or written in place between look-ups.
TEST(TexturePackNames, LookUpFollowsTheListOfNames) {
    PlainPack pack;
    // "coin" stands at 0 and 4 to show that the first one wins, and the empty entries look like
    // later frames of a grid.
    pack.fileNames = {"coin", "", "", "door", "coin", "run", ""};
    struct Step {
        const char* what;
        std::function<void(FileNameList&)> change;
    };
    // The changes add up, each one working on the list the former left. Once "run" is written to
    // entry 2 while entry 5 still holds it, the answer must move from 5 to 2; the gap step writes
    // entry 10 of a list of 8.
    const Step steps[] = {
        {"as built", [](auto&) {}},
        {"grown", [](auto& names) { names.push_back("tree"); }},
        {"a name renamed in place", [](auto& names) { names.set(3, "gate"); }},
        {"a later duplicate removed in place", [](auto& names) { names.set(4, ""); }},
        {"an empty entry named in place", [](auto& names) { names.set(1, "bell"); }},
        {"an earlier entry given a later one's name in place", [](auto& names) { names.set(2, "run"); }},
        {"grown by a gap", [](auto& names) { names.set(10, "far"); }},
        {"replaced", [](auto& names) { names = {"door", "coin"}; }},
        {"emptied", [](auto& names) { names.clear(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(pack.fileNames);
        // Asking for all the names after each change means that the next change meets a look-up
        // already in use, so stale answers would show.
        for (const char* name : {"coin", "door", "run", "tree", "gate", "bell", "far", "", "missing"}) {
            EXPECT_EQ(pack.getIndex(name), indexByWalk(pack, name)) << name;
        }
    }
}

// Writes four images of different grids and anchors, plus two files a build must pass over. The
// tests build the pack themselves.
class TexturePackFolder : public ::testing::Test {
protected:
    static constexpr std::uint32_t GREEN = 0xFF20C020;
    TempFolder folder;

    void SetUp() override {
        testpng::solid(folder.path() + "tree.png", 100, 50, GREEN);
        testpng::solid(folder.path() + "run_4x2.png", 400, 200, 0xFF2040E0);
        testpng::solid(folder.path() + "coin_8x1_centred.png", 80, 10, 0xFFE0C020);
        testpng::solid(folder.path() + "door_bottom.png", 20, 40, 0xFF804020);
        folder.writeText("notes.txt", "not an image");
        // Has the right extension but no valid content, so it gets past the name check and has to
        // be dropped when it is read.
        folder.writeText("broken.png", "not a png either");
    }
};

TEST_F(TexturePackFolder, BuildsTilesInListingOrderWithNamesAndFrameData) {
    TexturePack pack({folder.path()});
    // Byte order: broken.png (skipped), coin, door, notes.txt (skipped), run, tree.
    EXPECT_EQ(pack.getIndex("coin"), 0);
    // An image takes one index per frame: coin holds 0 to 7, door 8, run 9 to 16 and tree 17,
    // which makes 18 in all.
    EXPECT_EQ(pack.getIndex("door"), 8);
    EXPECT_EQ(pack.getIndex("run"), 9);
    EXPECT_EQ(pack.getIndex("tree"), 17);
    EXPECT_EQ(pack.getIndex("tree.png"), -1);
    EXPECT_EQ(pack.getIndex("broken"), -1);
    EXPECT_EQ(pack.tileSheet->count(), 18);
    // Seven values per frame; those at 2 to 6 are frame width, frame height, columns, rows and the
    // number of frames.
    EXPECT_EQ(pack.imageData.size(), 18u * 7);
    EXPECT_EQ(pack.fileNames.size(), 18u);
    EXPECT_EQ(pack.fileNames[10], "");
    // The later frames' empty names do not make "" a name.
    EXPECT_EQ(pack.getIndex(""), -1);

    // One frame: the image with a transparent one-pixel ring.
    Int tree = pack.getIndex("tree");
    // The position is read from the pack, so the test does not depend on where the packer put the
    // image.
    Int tx = pack.getData(tree, 0), ty = pack.getData(tree, 1);
    EXPECT_EQ(pack.getData(tree, 2), 102);
    EXPECT_EQ(pack.getData(tree, 3), 52);
    EXPECT_EQ(pack.getData(tree, 6), 1);
    // Building the pack lays out the page without its pixels; the colour checks below need them
    // read first.
    pack.decodeImages();
    EXPECT_EQ(pack.image->getPixel(tx, ty), 0u);
    EXPECT_EQ(pack.image->getPixel(tx + 1, ty + 1), GREEN);
    EXPECT_EQ(pack.image->getPixel(tx + 100, ty + 50), GREEN);
    EXPECT_EQ(pack.image->getPixel(tx + 101, ty + 51), 0u);
    EXPECT_EQ(pack.tileSheet->tile(tree)->centre, (FloatPoint{0, 0}));

    // A 4 by 2 grid: frames of 402 / 4 = 100 by 202 / 2 = 101, row by row
    // from the ring's outer edge.
    Int run = pack.getIndex("run");
    Int rx = pack.getData(run, 0), ry = pack.getData(run, 1);
    for (Int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        const Tilesheet::Tile* tile = pack.tileSheet->tile(run + frame);
        // The division rounds down: 402 / 4 is 100, which leaves the last two columns of the block
        // outside the frames. Frame 5 is column 1 of row 1, at rx + 100, ry + 101.
        EXPECT_EQ(tile->rect, (IntRect{rx + 100 * (frame % 4), ry + 101 * (frame / 4), 100, 101}));
        EXPECT_EQ(pack.getData(run + frame, 4), 4);
        EXPECT_EQ(pack.getData(run + frame, 5), 2);
        EXPECT_EQ(pack.getData(run + frame, 6), 8);
    }

    // Anchors: centre of each frame, bottom centre.
    EXPECT_EQ(pack.tileSheet->tile(0)->centre, (FloatPoint{5, 6}));
    // Anchors are measured on the frame with its ring. Door's block is 22 by 42, so its bottom
    // centre is 11, 42; coin's block of 82 by 12 gives frames of 10 by 12 with their centre at 5,
    // 6.
    EXPECT_EQ(pack.tileSheet->tile(8)->centre, (FloatPoint{11, 42}));

    // Outside the list.
    EXPECT_EQ(pack.getData(18, 0), 0);
    EXPECT_EQ(pack.getData(-1, 0), 0);
}

TEST_F(TexturePackFolder, GrabFrameCopiesOneTile) {
    TexturePack pack({folder.path()});
    auto frame = pack.grabFrame("run", 5);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 100);
    EXPECT_EQ(frame->height(), 101);
    const Tilesheet::Tile* tile = pack.tileSheet->tile(pack.getIndex("run") + 5);
    // The bottom samples lie in row 201 of the block, which is the ring, so the copy is compared
    // on transparent pixels as well as coloured ones.
    for (int y : {0, 50, 100})
        for (int x : {0, 50, 99}) EXPECT_EQ(frame->getPixel(x, y), pack.image->getPixel(tile->rect.x + x, tile->rect.y + y));
    // Index 9 + 8 = 17 does exist in the sheet, but it is the tree. The limit must be the image's
    // own frame count, not the size of the sheet.
    EXPECT_FALSE(pack.grabFrame("run", 8));
    EXPECT_FALSE(pack.grabFrame("nothing", 0));
}

TEST(TexturePackBuild, OverflowKeepsWhatFitsAndLaterSmallerImages) {
    TempFolder folder;
    testpng::solid(folder.path() + "a_big.png", 1100, 1100, 0xFF101010);
    testpng::solid(folder.path() + "b_big.png", 1100, 1100, 0xFF202020);
    testpng::solid(folder.path() + "c_small.png", 30, 30, 0xFF303030);
    // With rings the big images are 1102 by 1102. Two of them need 2204 pixels side by side or
    // stacked, more than the page's 2048. The folder that does not exist must not stop the build.
    TexturePack pack({folder.path(), folder.path() + "missing/"});
    EXPECT_EQ(pack.getIndex("a_big"), 0);
    EXPECT_EQ(pack.getIndex("b_big"), -1);
    // An image left out uses up no index, so the small one follows directly after a_big.
    EXPECT_EQ(pack.getIndex("c_small"), 1);
}

// An image wider or higher than a page holds (2046 pixels with its ring) is
// refused from its header, one trace each, before it is decoded.
TEST(TexturePackBuild, ImagesLargerThanAPageAreRefusedFromTheirHeader) {
    TempFolder folder;
    testpng::solid(folder.path() + "a_wide.png", 2047, 1, 0xFF101010);
    testpng::solid(folder.path() + "b_tall.png", 1, 2047, 0xFF202020);
    // The widest image that fits: 2046 and a ring of one pixel on both sides make 2048.
    testpng::solid(folder.path() + "c_fits.png", 2046, 1, 0xFF303030);
    // A header claiming 16000 by 16000 over one byte of pixel data.
    std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // At four bytes a pixel, an image of this size would take 1024000000 bytes, so it has to be
    // refused by its stated size before any pixels are read.
    std::vector<std::uint8_t> header;
    testpng::put32(header, 16000);
    testpng::put32(header, 16000);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    testpng::chunk(huge, "IHDR", header);
    testpng::chunk(huge, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    testpng::chunk(huge, "IEND", {});
    folder.writeText("d_huge.png", std::string(huge.begin(), huge.end()));

    std::vector<std::string> traces;
    // The sink writes to a local vector, so it must be taken off again before the test ends.
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    TexturePack pack({folder.path()});
    Trace::setSink(nullptr);
    EXPECT_EQ(pack.getIndex("c_fits"), 0);
    EXPECT_EQ(pack.tileSheet->count(), 1);
    // The traces come in listing order, and c_fits adds none.
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_NE(traces[0].find("a_wide.png of 2047 by 1 pixels"), std::string::npos) << traces[0];
    EXPECT_NE(traces[1].find("b_tall.png of 1 by 2047 pixels"), std::string::npos) << traces[1];
    EXPECT_NE(traces[2].find("d_huge.png of 16000 by 16000 pixels"), std::string::npos) << traces[2];
}

TEST(TexturePackBuild, GridLargerThanTheImageIsOneFrame) {
    TempFolder folder;
    // 12 by 12 blocks: 12 columns still give frames of one pixel, 13 do not.
    testpng::solid(folder.path() + "a_12x1.png", 10, 10, 0xFF101010);
    testpng::solid(folder.path() + "b_13x1.png", 10, 10, 0xFF202020);
    // The product of these counts does not fit in 32 bits, so a frame count worked out before the
    // grid is checked would overflow.
    testpng::solid(folder.path() + "c_100000x100000.png", 10, 10, 0xFF303030);
    testpng::solid(folder.path() + "d.png", 10, 10, 0xFF404040);
    TexturePack pack({folder.path()});
    struct Case {
        const char* name;
        Int index, width, frames;
    };
    // With the ring the blocks are 12 by 12. a takes indices 0 to 11; b, c and d fall to one frame
    // of the full 12 pixels and take 12, 13 and 14.
    const Case cases[] = {{"a", 0, 1, 12}, {"b", 12, 12, 1}, {"c", 13, 12, 1}, {"d", 14, 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pack.getIndex(c.name), c.index);
        EXPECT_EQ(pack.getData(c.index, 2), c.width);
        EXPECT_EQ(pack.getData(c.index, 6), c.frames);
    }
    EXPECT_EQ(pack.tileSheet->count(), 15);
}

TEST(TexturePackBuild, ClearReleasesEverything) {
    TempFolder folder;
    testpng::solid(folder.path() + "tree.png", 10, 10, 0xFF00FF00);
    TexturePack pack({folder.path()});
    // Holding the page here lets the test ask whether it was disposed after the pack has let go of
    // it.
    auto page = pack.image;
    // Leaves a draw waiting, so that clear has something in the list to drop.
    pack.draw(0, 1, 2);
    pack.clear();
    EXPECT_TRUE(page->disposed());
    EXPECT_FALSE(pack.image);
    EXPECT_FALSE(pack.tileSheet);
    EXPECT_FALSE(pack.packer);
    EXPECT_TRUE(pack.tileData.empty());
    EXPECT_EQ(pack.getIndex("tree"), -1);
    pack.draw(0, 1, 2);  // harmless on a cleared pack
    pack.drawTileData(std::make_shared<DisplayObject>());
}

// A pack whose tiles have chosen frame sizes.
class DrawingPack : public ::testing::Test {
protected:
    // An empty folder list still gives the pack its packer and tile sheet, which tile() uses.
    TexturePack pack{std::vector<std::string>{}};
    Int tile(Int width, Int height) {
        // The packer adds 2 to both sides, so asking for 2 less makes the finished tile exactly
        // width by height, ring included.
        PackedRect rect = pack.packer->quickInsert(width - 2, height - 2);
        Int index = pack.tileSheet->count();
        // The name has neither a grid nor an anchor suffix, so the image becomes one frame with no
        // anchor.
        pack.addImage(std::make_shared<Bitmap>(width - 2, height - 2, 0xFFFFFFFFu), "t" + std::to_string(index), rect);
        return index;
    }
};

TEST_F(DrawingPack, ValuesPerTileFollowTheFlagWord) {
    Int index = tile(40, 20);
    const Float r = std::numbers::pi / 2;
    // The values run x, y, index, then the transform, the tint and alpha, as far as the flags ask
    // for them. Flag 3 adds one scale and the rotation; 16 adds four matrix values instead, even
    // when the bits of 3 are set too, as in 31. A flip moves x by the tile's width, 10 + 40 = 50,
    // and negates the matrix's first value.
    struct Case {
        Int flags;
        bool flip;
        Float rotation;
        std::vector<Float> expected;
    };
    // draw(index, 10, 20, TOP_LEFT, flip, alpha 0.5, rotation, scale 2 by 3, tint 0.1 0.2 0.3)
    const Case cases[] = {
        {0, false, 0, {10, 20, 0}},
        {3, false, r, {10, 20, 0, 2, r}},
        {3, true, 0, {50, 20, 0, 2, 0}},  // the flip only moves the tile
        {4, false, 0, {10, 20, 0, 0.1, 0.2, 0.3}},
        {8, false, 0, {10, 20, 0, 0.5}},
        {28, false, r, {10, 20, 0, 2 * std::cos(r), 2 * std::sin(r), -3 * std::sin(r), 3 * std::cos(r), 0.1, 0.2, 0.3, 0.5}},
        {31, true, 0, {50, 20, 0, -2, 0, 0, 3, 0.1, 0.2, 0.3, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " flip " << c.flip);
        pack.tileFlags = c.flags;
        // The number of values per tile depends on the flags, so values left from the last case
        // would spoil the size check.
        pack.clearTileData();
        pack.draw(index, 10, 20, 9, c.flip, 0.5, c.rotation, 2, 3, 0.1, 0.2, 0.3);
        std::vector<Float> expected = c.expected;
        // The table cannot know the index, so the tile's real one is put in its slot here.
        expected[2] = index;
        ASSERT_EQ(pack.tileData.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pack.tileData[i], expected[i], 1e-12) << i;
    }
}

TEST_F(DrawingPack, AlignmentOffsets) {
    Int odd = tile(31, 31), big = tile(51, 51), wide = tile(40, 20), hundred = tile(100, 10);
    // Centring rounds an odd size up to even before halving: 31 gives 32 / 2 = 16 and 51 gives 52
    // / 2 = 26. Scale counts towards the offset, as in 40 * 1.5 / 2 = 30 and 100 * 2 = 200, but
    // for the edge and bottom anchors even a rotation of 0.0001 drops it. A flip at the top left
    // adds the plain width of 40, and with no alignment bits the scaled 80.
    struct Case {
        const char* what;
        Int index, alignment;
        bool flip;
        Float rotation, scaleX, scaleY;
        Float dx, dy;
    };
    const Case cases[] = {
        {"odd sizes made even when centred", odd, 48, false, 0, 1, 1, -16, -16},
        {"51 by 51 centred", big, 48, false, 0, 1, 1, -26, -26},
        {"centred and flipped: no shift", odd, 48, true, 0, 1, 1, -16, -16},
        {"bottom centre scaled", wide, 20, false, 0, 1.5, 1, -30, -20},
        {"bottom centre rotated: no offset", wide, 20, false, 0.01, 1.5, 1, 0, 0},
        {"right edge scaled", hundred, 2, false, 0, 2, 1, -200, 0},
        {"right edge rotated a little", hundred, 2, false, 0.0001, 2, 1, 0, 0},
        {"top-left flipped: unscaled width", wide, 9, true, 0, 2, 2, 40, 0},
        {"no bits: scaled flip", wide, 0, true, 0, 2, 1, 80, 0},
        {"an index the pack lacks", 999, 48, false, 0, 1, 1, 0, 0},
    };
    // Without flags a draw adds just x, y and the index, so the list holds three values even for
    // an index the pack lacks.
    pack.tileFlags = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pack.clearTileData();
        pack.draw(c.index, 100, 200, c.alignment, c.flip, 1, c.rotation, c.scaleX, c.scaleY);
        ASSERT_EQ(pack.tileData.size(), 3u);
        EXPECT_EQ(pack.tileData[0], 100 + c.dx);
        EXPECT_EQ(pack.tileData[1], 200 + c.dy);
    }
}

TEST_F(DrawingPack, FlushHandsTheListOverInOneCallAndEmptiesIt) {
    Int index = tile(10, 10);
    auto canvas = std::make_shared<DisplayObject>();
    pack.tileFlags = 28;
    pack.draw(index, 0, 0);
    pack.draw(index, 50, 0);
    // Two draws reach the canvas as one command with four vertices per tile. The blend mode comes
    // from the flag given to this call, as tileFlags is 28 for both tiles.
    pack.drawTileData(canvas, 0x400000);
    EXPECT_TRUE(pack.tileData.empty());
    ASSERT_EQ(canvas->graphics.commands().size(), 1u);
    const DrawCommand& command = canvas->graphics.commands()[0];
    EXPECT_EQ(command.texture, pack.image);
    EXPECT_EQ(command.vertices.size(), 8u);
    EXPECT_EQ(command.blend, BlendMode::Overlay);

    // The default target is the world canvas.
    Main::CANVAS->graphics.clear();
    pack.draw(index, 0, 0);
    pack.drawTileData();
    EXPECT_EQ(Main::CANVAS->graphics.commands().size(), 1u);
    // The canvas is shared by the whole program, so the command is removed before another test can
    // find it.
    Main::CANVAS->graphics.clear();
}

}  // namespace
