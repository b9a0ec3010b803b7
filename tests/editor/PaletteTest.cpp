/*
 * Checks the editor's palettes: their layout, scrolling, clicks, slide-in and icons. A palette is
 * a grid of cells 61 pixels apart that shows a window of its entries starting at offset, and a
 * click turns the mouse position plus offset into selection. Palette::create also registers the
 * click area and arrows with Menu, while a palette constructed directly is tested by itself.
 * Drawing is read back from the recorded draws of the image packs, which are cleared before the
 * draw under test.
 */
#include <gtest/gtest.h>

#include "editor/EditorTestSupport.h"

namespace {

using PaletteTest = EditorTest;

constexpr Int AXE = 48;  // bottom-anchored image "axe"

// Starting from 1 keeps 0 out of the list, since a 0 entry cannot be selected.
std::vector<Int> range(Int from, Int count) {
    std::vector<Int> list;
    for (Int i = 0; i < count; ++i) list.push_back(from + i);
    return list;
}

TEST_F(PaletteTest, GeometryArrowsAndTheThreePalettes) {
    // Four cells of 61 pixels and a closing line give 4 * 61 + 1 = 245. With 12 as the seventh
    // argument, 1079 is the bottom edge, so y is 1079 - 245 = 834.
    auto small = Palette::create(0, 0, 0, {1, 2, 3}, 50, 1079, 12, 4, 4);
    EXPECT_EQ(small->width, 245);
    EXPECT_EQ(small->height, 245);
    EXPECT_EQ(small->x, 50);
    EXPECT_EQ(small->y, 834);
    auto area = Menu::getButton("Click");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, 245);
    EXPECT_EQ(area->height, 245);
    EXPECT_TRUE(Menu::getButton("Up"));
    EXPECT_TRUE(Menu::getButton("Down"));
    // The buttons of the first palette would otherwise still be found by the check for missing
    // arrows.
    Menu::reset();
    Palette::create(0, 0, 0, {1, 2, 3}, 50, 1079, 12, 4, 1);
    EXPECT_FALSE(Menu::getButton("Up")) << "one row has no arrows";

    Menu::reset();
    Editor::addPalettes();
    ASSERT_EQ(Editor::palette.size(), 3u);
    EXPECT_EQ(Editor::palette_tiles->entries, (std::vector<Int>{20, Map::TILE_SLIME, Map::TILE_WATER}));
    EXPECT_EQ(Editor::_sprites.size(), 91u);
    EXPECT_EQ(Editor::palette_decorations->size, 200);
    // Widths follow from 4, 8 and 14 columns, as in 14 * 61 + 1 = 855. The palettes stand 100
    // pixels apart: 50 + 245 + 100 = 395.
    const Int lefts[] = {50, 395, 984};
    const Int widths[] = {245, 489, 855};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Editor::palette[i]->x, lefts[i]);
        EXPECT_EQ(Editor::palette[i]->width, widths[i]);
        EXPECT_EQ(Editor::palette[i]->y, 834);
    }
    EXPECT_EQ(Editor::active_palette, Editor::palette_tiles);
}

TEST_F(PaletteTest, ScrollingStopsAtTheLastFullPage) {
    struct Case {
        Int entries, columns;
        Int last;
    };
    // The last offset is the number of rows less the four visible, times the columns. For 91
    // entries in 8 columns that is (12 - 4) * 8 = 64, the twelfth row being partly filled. Three
    // entries fit in one row, so nothing scrolls.
    for (Case c : {Case{91, 8, 64}, Case{200, 14, 154}, Case{3, 4, 0}}) {
        SCOPED_TRACE(c.entries);
        Palette palette(0, 0, 0, range(1, c.entries), 0, 0, 9, c.columns, 4);
        // Far more steps than the longest case needs, which is 154 / 14 = 11, so the offset has to
        // stop by itself.
        for (int i = 0; i < 40; ++i) palette.scrollDown();
        EXPECT_EQ(palette.offset, c.last);
        int steps = 0;
        while (palette.offset > 0 && steps < 40) {
            palette.scrollUp();
            ++steps;
        }
        EXPECT_EQ(steps, c.last / c.columns);
        palette.scrollUp();
        EXPECT_EQ(palette.offset, 0);
    }
}

TEST_F(PaletteTest, ClicksSelectByColumnRowAndScrollIgnoringTheSlide) {
    std::vector<Int> entries = range(1, 40);
    entries[12] = 0;
    auto palette = Palette::create(0, 0, 0, entries, 100, 200, 9, 8, 4);
    ASSERT_EQ(palette->oy, 500);
    // Aims at the middle of a cell as if the palette were at rest. No draw has run, so oy is still
    // 500 and must not affect the hit.
    auto clickAt = [&](Int column, Int row) {
        Controls::mouseX = 100 + column * 61 + 30;
        Controls::mouseY = 200 + row * 61 + 30;
        palette->click();
    };
    clickAt(2, 1);
    // Row 1 of 8 columns plus column 2 gives 10. Scrolling down one row adds 8, which makes 18.
    EXPECT_EQ(palette->selection, 10);
    EXPECT_EQ(Editor::active_palette, palette);
    palette->scrollDown();
    clickAt(2, 1);
    EXPECT_EQ(palette->selection, 18);
    clickAt(4, 0);  // entry 12 is 0
    EXPECT_EQ(palette->selection, 18);
    EXPECT_TRUE(traced("  invalid selection"));
    clickAt(0, 4);  // entry 40: beyond the entries
    EXPECT_EQ(palette->selection, 18);
}

TEST_F(PaletteTest, SlideInAndCursor) {
    // The last argument delays the slide: the tenth draw is the first to move oy.
    Palette late(0, 0, 0, {1, 2}, 0, 0, 9, 4, 4, 10);
    for (int draw = 1; draw <= 9; ++draw) {
        late.draw();
        EXPECT_EQ(late.oy, 500) << draw;
    }
    late.draw();
    EXPECT_EQ(late.oy, 400);
    Palette early(0, 0, 0, {1, 2}, 0, 0, 9, 4, 4);
    early.draw();
    EXPECT_EQ(early.oy, 400);

    // The cursor shows only on the active palette's visible selection.
    auto active = std::make_shared<Palette>(0, 0, 0, range(1, 40), 0, 0, 9, 4, 2);
    active->oy = 0;
    Editor::active_palette = active;
    // Entry 5 in 4 columns is column 1, row 1. After two scrolls the two visible rows hold entries
    // 8 to 15, so no cursor is drawn.
    active->selection = 5;
    pack->draws.clear();
    active->draw();
    ASSERT_EQ(pack->draws.size(), 1u);
    EXPECT_EQ(pack->draws[0].index, 900);
    EXPECT_EQ(pack->draws[0].x, 61 + 30);
    EXPECT_EQ(pack->draws[0].y, 61 + 30);
    active->scrollDown();
    active->scrollDown();
    pack->draws.clear();
    active->draw();
    EXPECT_TRUE(pack->draws.empty());
}

TEST_F(PaletteTest, IconsScaleToTheCellAndMissingOnesShowTheBox) {
    pack->addImage("axe", 10, 40, 120);
    pack->addImage("coin0001", 11, 120, 60);
    scenery->addImage("scenery_0", 12, 30, 240);
    // Held by a shared_ptr because click() makes the palette the active one.
    auto made = std::make_shared<Palette>(1, 1, -1, std::vector<Int>{AXE, COIN, SCENERY, 2}, 0, 0, 9, 4, 1);
    Palette& palette = *made;
    ASSERT_EQ(palette.images.size(), 4u);
    EXPECT_EQ(palette.images, (std::vector<Int>{10, 11, 12, -1}));
    EXPECT_EQ(palette.tilesheet, (std::vector<Int>{0, 0, 1, 0}));
    // The longer side is fitted to 60 pixels: 60 / 120 = 0.5. The axe becomes 20 wide, so its x
    // offset is 10, and its bottom anchor gives y the full 60. The coin is centred with half of 60
    // by 30.
    EXPECT_EQ(palette.scales[0], 0.5);
    EXPECT_EQ(palette.alignImage[0], 10);
    EXPECT_EQ(palette.alignImage[1], 60);
    EXPECT_EQ(palette.scales[1], 0.5);
    EXPECT_EQ(palette.alignImage[2], 30);
    EXPECT_EQ(palette.alignImage[3], 15);
    EXPECT_EQ(palette.scales[2], 0.25);
    EXPECT_EQ(palette.alignImage[4], 0);
    EXPECT_EQ(palette.scales[3], 1);

    palette.oy = 0;
    pack->draws.clear();
    scenery->draws.clear();
    palette.draw();
    // The axe, the coin and the box of the missing icon. Scenery is drawn from its own pack.
    ASSERT_EQ(pack->draws.size(), 3u);
    EXPECT_EQ(pack->draws[0].x, 30 + 10);
    EXPECT_EQ(pack->draws[0].y, 30 + 60);
    EXPECT_EQ(pack->draws[0].scaleX, 0.5);
    EXPECT_EQ(pack->draws[2].index, 802) << "the missing icon shows the grid's cell box";
    EXPECT_EQ(pack->draws[2].scaleX, 1);
    ASSERT_EQ(scenery->draws.size(), 1u);
    EXPECT_EQ(scenery->draws[0].x, 61 + 61 + 30);

    Controls::mouseX = 3 * 61 + 30;
    Controls::mouseY = 30;
    palette.click();
    EXPECT_EQ(palette.selection, 3) << "a slot without its icon stays selectable";
}

}  // namespace
