#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

// One scrollable window of the level editor from which the designer picks
// what to paint: a grid of cells showing entries (tile values, or object type
// ids shown by their object's image), a cursor on the selected entry, an
// invisible menu button over the whole window and two scroll arrows. It
// slides in from below on its first draws. The editor draws every palette
// once per frame and paints with entries[selection] of the active one.
class Palette : public std::enable_shared_from_this<Palette> {
public:
    static constexpr Int TILE_SIZE = 60;
    static constexpr Int SPACING = 1;
    // Cell pitch.
    static constexpr Int PITCH = TILE_SIZE + SPACING;
    static constexpr Float SLIDE_START = 500.0;

    // Builds the layout and the per-entry icon data; call addButtons to put
    // its click area and arrows on the current menu layer.
    Palette(Int palette_id, Int layer, Int image, std::vector<Int> entries, Int x, Int y, Int alignment,
            Int palette_columns, Int palette_rows, Int oyDelay = 0);
    virtual ~Palette() = default;

    // Made and wired: the constructor, then the click area and arrows.
    static std::shared_ptr<Palette> create(Int palette_id, Int layer, Int image, std::vector<Int> entries, Int x,
                                           Int y, Int alignment, Int palette_columns, Int palette_rows,
                                           Int oyDelay = 0);

    // 0 tiles, 1 objects, 2 decorations.
    Int palette_id = 0;
    // The cell layer a paint with this palette writes (0 tile, 1 object).
    Int layer = 0;
    // Frame offset of tile entries.
    Int image = 0;
    // First entry shown; a multiple of palette_columns.
    Int offset = 0;
    Int selection = 0;
    std::vector<Int> entries;
    // Object palettes: per built entry, the icon frame, the object's
    // alignment, the icon's x and y offsets, its scale and its pack
    // (0 game, 1 scenery).
    std::vector<Int> images;
    std::vector<Int> alignments;
    std::vector<Float> alignImage;
    std::vector<Float> scales;
    std::vector<Int> tilesheet;
    Int size = 0;
    Int x = 0;
    Int y = 0;
    Int width = 0;
    Int height = 0;
    Int palette_columns = 0;
    Int palette_rows = 0;
    std::vector<Int> selected_tiles;
    Int selection_width = 0;
    Int selection_height = 0;
    // The slide-in offset added to every drawn position, and the draws to
    // wait before it starts.
    Float oy = SLIDE_START;
    Int oyDelay = 0;
    Int paletteID = 0;

    // Puts the click area and (with two rows or more) the arrows on the
    // current menu layer.
    virtual void addButtons();
    // New entries (when given) and, for object palettes, new icon data.
    virtual void reset(const std::vector<Int>* newEntries);
    // Once per frame from the editor's draw.
    virtual void draw();
    // The click area's callback: this palette becomes active and selects.
    virtual void click();
    virtual void selectTileAtMouse();
    virtual void newSelection(Int column, Int row, Int w, Int h);
    virtual void drawSelection(Int column, Int row);
    virtual void pasteSelection(Int column, Int row);
    virtual void scrollUp();
    virtual void scrollDown();
    virtual void scroll(Int direction);

    // The centre of entry k's cell on the stage, slide offset included.
    Float cellCentreX(Int k) const;
    Float cellCentreY(Int k) const;
};
