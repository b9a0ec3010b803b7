/*
 * Calls the editor's static tools directly: painting, erasing, shifting, scattering decorations
 * and dropping a carried object. The results are read back from three static stores of Map that
 * have to agree: the bytes packed into a cell's value, spriteProperties and spriteLinkages, the
 * last two keyed by cell index. The editor's mode, carried object and mouse cell are static as
 * well, so a test sets them before the call that reads them. Indices count along a row first, so
 * on a grid 20 columns wide the cell (5, 5) is 105.
 */
#include <gtest/gtest.h>

#include "editor/EditorTestSupport.h"

namespace {

using ToolsTest = EditorTest;

// Every row of the table runs act and then check on a fresh grid. The lambdas capture nothing, so
// the two share state through the static Map and Editor alone.
TEST_F(ToolsTest, PaintAndEraseRules) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a tile goes into the tile byte",
         [] { Editor::paint(2, 3, 0, 20); },
         [] { EXPECT_EQ(Map::getTile(value(2, 3)), 20); }},
        {"with Z a tile goes into the overlay byte",
         [] {
             // The switch sends the same paint call to the overlay byte, so the tile byte has to
             // stay 0. It remains set until the loop at the end resets it.
             Editor::placeBackgroundTiles = true;
             Editor::paint(2, 3, 0, 20);
         },
         [] {
             EXPECT_EQ(Map::getTile(value(2, 3)), 0);
             EXPECT_EQ(Map::getOverlay(value(2, 3)), 20);
         }},
        {"an object takes its type's first flag and its defaults",
         [] { Editor::paint(2, 3, 1, ENTRANCE); },
         [] {
             EXPECT_EQ(typeAt(2, 3), ENTRANCE);
             EXPECT_EQ(flagAt(2, 3), 2);
             EXPECT_EQ(Map::spriteProperties.at(cell(2, 3))->at("Start camera on me[b]"), "false");
         }},
        {"scenery takes the depth layer chosen, 12 by default",
         [] {
             // The layer counts at the moment of painting: with layerToPlace at 3 the first
             // scenery gets flag 12, after changeSpriteLayer(1) the next gets 10, and the first
             // keeps its 12.
             Editor::paint(1, 1, 1, SCENERY);
             Editor::changeSpriteLayer(1);
             Editor::paint(2, 1, 1, SCENERY);
         },
         [] {
             EXPECT_EQ(flagAt(1, 1), 12);
             EXPECT_EQ(flagAt(2, 1), 10);
         }},
        {"a second entrance removes the first one's object byte only",
         [] {
             Editor::paint(2, 3, 1, ENTRANCE);
             Map::spriteLinkages[cell(2, 3)] = {cell(0, 0)};
             Editor::paint(5, 5, 1, ENTRANCE);
         },
         [] {
             // A cell without an object may therefore still hold a flag other than 0.
             EXPECT_EQ(typeAt(2, 3), 0);
             EXPECT_EQ(flagAt(2, 3), 2);
             EXPECT_EQ(typeAt(5, 5), ENTRANCE);
         }},
        {"painting over an object resets its properties and keeps its links",
         [] {
             // Both the property and the link are changed before the second paint, so the check
             // can tell what is reset from what survives.
             Editor::paint(4, 4, 1, COIN);
             (*Map::spriteProperties.at(cell(4, 4)))["visible[b]"] = "false";
             Map::spriteLinkages[cell(4, 4)] = {cell(1, 1)};
             Editor::paint(4, 4, 1, COIN);
         },
         [] {
             EXPECT_EQ(Map::spriteProperties.at(cell(4, 4))->at("visible[b]"), "true");
             EXPECT_EQ(Map::spriteLinkages.at(cell(4, 4)), std::vector<Int>{cell(1, 1)});
         }},
        {"an id that does not fit a cell byte is refused",
         [] { Editor::paint(4, 4, 1, 299); },
         [] { EXPECT_EQ(value(4, 4), 0); }},
        {"off the grid nothing happens",
         [] { Editor::paint(-1, 0, 1, COIN); },
         [] { EXPECT_TRUE(Map::spriteProperties.empty()); }},
        {"the first erase takes the object and its flag, the second the tile",
         [] {
             Editor::paint(3, 3, 0, 20);
             Editor::paint(3, 3, 1, ENTRANCE);
             Editor::erase(3, 3);
         },
         [] {
             EXPECT_EQ(typeAt(3, 3), 0);
             EXPECT_EQ(flagAt(3, 3), 0);
             EXPECT_NE(Map::getTile(value(3, 3)), 0);
             EXPECT_EQ(Map::spriteProperties.count(cell(3, 3)), 0u);
             // The second erase sits in the check because the state between the two has to be
             // examined first.
             Editor::erase(3, 3);
             EXPECT_EQ(value(3, 3), 0);
         }},
        {"with Z an erase clears the overlay and keeps the object",
         [] {
             Editor::paint(3, 3, 1, COIN);
             // Byte 3 is the overlay. It is written directly, so the Z mode is on for the erase
             // alone.
             Map::updateCell(cell(3, 3), 3, 7);
             Editor::placeBackgroundTiles = true;
             Editor::erase(3, 3);
         },
         [] {
             EXPECT_EQ(typeAt(3, 3), COIN);
             EXPECT_EQ(Map::getOverlay(value(3, 3)), 0);
         }},
        {"erasing a target drops it from every list, erasing a source empties its list",
         [] {
             Editor::paint(1, 1, 1, COIN);
             Editor::paint(2, 1, 1, COIN);
             Editor::paint(3, 1, 1, COIN);
             // Here (2, 1) is a target, while (3, 1) is both target and source. The first erase
             // leaves (3, 1) in the list of (1, 1), the second empties that list and the one of
             // (3, 1). The keys stay, or at() in the check would throw.
             Map::spriteLinkages[cell(1, 1)] = {cell(2, 1), cell(3, 1)};
             Map::spriteLinkages[cell(3, 1)] = {cell(1, 1)};
             Editor::erase(2, 1);
             Editor::erase(3, 1);
         },
         [] {
             EXPECT_EQ(Map::spriteLinkages.at(cell(1, 1)), std::vector<Int>{});
             EXPECT_EQ(Map::spriteLinkages.at(cell(3, 1)), std::vector<Int>{});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole table, so the grid and the modes that rows
        // change must be reset here. The off-grid row needs spriteProperties to start empty.
        Map::init(20, 10);
        Editor::placeBackgroundTiles = false;
        Editor::layerToPlace = 3;
        c.act();
        c.check();
    }
}

TEST_F(ToolsTest, ShiftsMoveCellsKeysLinksAndLocks) {
    struct Case {
        Int direction;
        Int column, row;  // where the object at (1, 1) goes
        Int top, bottom, left, right;
    };
    // Locks are in pixels, 80 to a cell: up turns 200 into 120, down into 280, and left turns 0
    // into -80. A lock of -1 is unset and must not shift, while 0 is a real position.
    const Case cases[] = {
        {0, 1, 0, 120, -1, 0, -1},
        {1, 1, 2, 280, -1, 0, -1},
        {2, 0, 1, 200, -1, -80, -1},
        {3, 2, 1, 200, -1, 80, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Map::init(20, 10);
        Map::screenLockedTop = 200;
        Map::screenLockedBottom = -1;
        Map::screenLockedLeft = 0;
        Map::screenLockedRight = -1;
        Editor::paint(1, 1, 1, COIN);
        Editor::paint(5, 5, 1, COIN);
        Map::spriteLinkages[cell(1, 1)] = {cell(5, 5)};
        Editor::shiftMap({c.direction});
        EXPECT_EQ(typeAt(c.column, c.row), COIN);
        EXPECT_EQ(Map::map.size(), 200u);
        // The step is taken from where (1, 1) went and applied to (5, 5). For direction 0 it is
        // (0, -1), so key 21 with link 105 becomes key 1 with link 85.
        const Int dc = c.column - 1, dr = c.row - 1;
        EXPECT_EQ(Map::spriteLinkages.at(cell(c.column, c.row)), std::vector<Int>{cell(5 + dc, 5 + dr)});
        EXPECT_TRUE(Map::spriteProperties.count(cell(5 + dc, 5 + dr)));
        EXPECT_EQ(Map::screenLockedTop, c.top);
        EXPECT_EQ(Map::screenLockedBottom, c.bottom);
        EXPECT_EQ(Map::screenLockedLeft, c.left);
        EXPECT_EQ(Map::screenLockedRight, c.right);
    }

    // Rows move by themselves, and what leaves the grid is dropped with its
    // properties and the links to it.
    Map::init(20, 10);
    // This coin has index 60, right behind index 59 of (19, 2). Moving the flat array by one would
    // carry it there.
    Editor::paint(0, 3, 1, COIN);
    Editor::paint(19, 2, 0, 20);
    Editor::paint(4, 3, 1, COIN);
    // The two coins link to each other, so the dropped one is both source and target: its own key
    // must go, and the survivor's list must end up empty but present.
    Map::spriteLinkages[cell(4, 3)] = {cell(0, 3)};
    Map::spriteLinkages[cell(0, 3)] = {cell(4, 3)};
    Editor::shiftMap({Int{2}});
    EXPECT_EQ(typeAt(19, 2), 0) << "the edge cell did not pass into the row above";
    EXPECT_NE(Map::getTile(value(18, 2)), 0);
    EXPECT_EQ(Map::spriteProperties.size(), 1u);
    EXPECT_EQ(Map::spriteLinkages.size(), 1u);
    EXPECT_EQ(Map::spriteLinkages.at(cell(3, 3)), std::vector<Int>{});

    // Up and down again: everything but the dropped top row comes back.
    Map::init(20, 10);
    Editor::paint(2, 0, 0, 20);
    Editor::paint(2, 4, 1, COIN);
    const auto before = Map::map;
    Editor::shiftMap({Int{0}});
    Editor::shiftMap({Int{1}});
    EXPECT_EQ(typeAt(2, 4), COIN);
    EXPECT_EQ(value(2, 0), 0);
    // Index 20 is the first cell of row 1. Row 0 was pushed off by the shift up and comes back
    // blank.
    for (Int i = 20; i < 200; ++i) EXPECT_EQ(Map::map[i], before[i]) << i;
    Editor::shiftMap({Int{7}});
    EXPECT_EQ(typeAt(2, 4), COIN) << "an unknown direction does nothing";
}

TEST_F(ToolsTest, TileDecorationsFillSolidBlocksWithoutNeighbours) {
    Map::init(12, 8);
    for (Int c = 0; c < 12; ++c)
        for (Int r = 0; r < 8; ++r) setTile(c, r, 26);
    // An old decoration goes in every scatter.
    Map::updateCell(cell(0, 0), 1, Sprites::TILE_DECORATION);
    // The old decoration gets properties too, so the last check can show them removed with it. Its
    // corner lies on the border and cannot be chosen again.
    Map::addSpriteProperties(cell(0, 0));
    Editor::placeTileDecorations();
    int placed = 0;
    for (Int c = 0; c < 12; ++c) {
        for (Int r = 0; r < 8; ++r) {
            if (typeAt(c, r) != Sprites::TILE_DECORATION) continue;
            ++placed;
            EXPECT_TRUE(c > 0 && r > 0 && c < 11 && r < 7) << "border cells never qualify";
            // Four of the eight neighbours are enough: the other four pairs are tested from the
            // other side, when the loop reaches that neighbour.
            EXPECT_NE(typeAt(c - 1, r), Sprites::TILE_DECORATION);
            EXPECT_NE(typeAt(c, r - 1), Sprites::TILE_DECORATION);
            EXPECT_NE(typeAt(c - 1, r - 1), Sprites::TILE_DECORATION);
            EXPECT_NE(typeAt(c + 1, r - 1), Sprites::TILE_DECORATION);
            EXPECT_TRUE(Map::spriteProperties.count(cell(c, r)));
        }
    }
    // Without this, a scatter that placed nothing would pass.
    EXPECT_GT(placed, 0);
    EXPECT_EQ(typeAt(0, 0), 0);
    EXPECT_EQ(Map::spriteProperties.count(cell(0, 0)), 0u);
}

// Moving an object with C: it carries its properties and links; dropped on
// its own cell or off the map it stays where it was.
TEST_F(ToolsTest, MovedObjectsCarryTheirDataOrStay) {
    Editor::paint(2, 2, 1, COIN);
    Editor::paint(6, 2, 1, COIN);
    (*Map::spriteProperties.at(cell(2, 2)))["visible[b]"] = "false";
    Map::spriteLinkages[cell(2, 2)] = {cell(6, 2)};

    // The drop takes no arguments, so the carried object, its source cell and the mouse cell are
    // set again in each round. It clears copiedSprite even when nothing moves.
    for (auto [column, row] : {std::pair<Int, Int>{2, 2}, {-3, 2}}) {
        Editor::copiedSprite = COIN;
        Editor::cellToUpdate = cell(2, 2);
        Editor::mouse_c = column;
        Editor::mouse_r = row;
        Editor::dropCopiedSprite();
        EXPECT_EQ(Editor::copiedSprite, 0);
        EXPECT_EQ(typeAt(2, 2), COIN);
        EXPECT_EQ(Map::spriteProperties.at(cell(2, 2))->at("visible[b]"), "false");
        EXPECT_EQ(Map::spriteLinkages.at(cell(2, 2)), std::vector<Int>{cell(6, 2)});
    }

    Editor::copiedSprite = COIN;
    Editor::cellToUpdate = cell(2, 2);
    Editor::mouse_c = 4;
    Editor::mouse_r = 5;
    Editor::dropCopiedSprite();
    EXPECT_EQ(typeAt(2, 2), 0);
    EXPECT_EQ(typeAt(4, 5), COIN);
    // The changed value shows that the properties were moved, not made anew from the defaults.
    EXPECT_EQ(Map::spriteProperties.at(cell(4, 5))->at("visible[b]"), "false");
    EXPECT_EQ(Map::spriteLinkages.at(cell(4, 5)), std::vector<Int>{cell(6, 2)});
    EXPECT_EQ(Map::spriteProperties.count(cell(2, 2)), 0u);
}

}  // namespace
