/*
 * Lays a list of entries out as a scrolling grid, draws it and tracks which entry is selected.
 * create() builds the object and then its buttons, whose callbacks lead back to click() and the
 * scroll methods. The scroll offset and the selection are both indexes into the entries, shared by
 * drawing, clicking and scrolling. For the object and decoration palettes reset() prepares icon
 * lists parallel to the entries, and draw() reads them, so reset() must run again when the image
 * packs change.
 */
#include "editor/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Controls.h"
#include "editor/Editor.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "ui/Menu.h"
#include "world/Flags.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// Puts the comma before every value but the first: {20, 5} gives "20,5", and an empty list gives
// an empty text.
std::string joined(const std::vector<Int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// An element of a per-entry list; 0 past its end.
template <class T>
T element(const std::vector<T>& list, Int k) {
    return k >= 0 && static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : T{};
}

}  // namespace

Palette::Palette(Int palette_id, Int layer, Int image, std::vector<Int> newEntries, Int x, Int y, Int alignment,
                 Int palette_columns, Int palette_rows, Int oyDelay)
    : palette_id(palette_id), layer(layer), image(image), oyDelay(oyDelay), paletteID(palette_id) {
    // Must stay ahead of the move below, which takes the list it prints.
    TRACE("Palette(" + std::to_string(palette_id) + ", " + std::to_string(layer) + ", " + std::to_string(image) +
          ", [" + joined(newEntries) + "], " + std::to_string(x) + ", " + std::to_string(y) + ", " +
          std::to_string(alignment) + ", " + std::to_string(palette_columns) + ", " + std::to_string(palette_rows) +
          ")");
    entries = std::move(newEntries);
    size = static_cast<Int>(entries.size());
    if (palette_id == 1 || palette_id == 2) {
        TRACE("Create sprite palette");
        // Null keeps the entries just stored and only builds their icon lists.
        reset(nullptr);
    }
    // A palette needs at least one column and row to lay out and scroll.
    this->palette_columns = std::max<Int>(palette_columns, 1);
    // The clamped counts are used from here on; the column count is also a divisor in the row
    // calculations.
    this->palette_rows = std::max<Int>(palette_rows, 1);
    width = SPACING + this->palette_columns * PITCH;
    height = SPACING + this->palette_rows * PITCH;
    // Turns the given anchor point into the top left corner, which needs the final width and
    // height.
    this->x = x + Gfx::alignX(alignment, width);
    this->y = y + Gfx::alignY(alignment, height);
    TRACE("PALETTE WIDTH: " + std::to_string(width) + "    height: " + std::to_string(height));
}

// Palettes have to be made through here: weak_from_this() finds no owner while the constructor
// runs, so the buttons can be added only after make_shared() has returned.
std::shared_ptr<Palette> Palette::create(Int palette_id, Int layer, Int image, std::vector<Int> entries, Int x, Int y,
                                         Int alignment, Int palette_columns, Int palette_rows, Int oyDelay) {
    auto palette = std::make_shared<Palette>(palette_id, layer, image, std::move(entries), x, y, alignment,
                                             palette_columns, palette_rows, oyDelay);
    palette->addButtons();
    return palette;
}

void Palette::addButtons() {
    // The buttons hold the palette weakly. They do not keep a replaced palette alive, and a button
    // that outlives its palette does nothing when clicked.
    std::weak_ptr<Palette> self = weak_from_this();
    auto call = [self](void (Palette::*what)()) {
        return [self, what](const Button::Params&) {
            if (auto palette = self.lock()) ((*palette).*what)();
        };
    };
    // An area without image or text, stretched over the whole grid, takes the clicks;
    // selectTileAtMouse() then works out the slot from the mouse position.
    auto area = Menu::addButton(-1, call(&Palette::click), {}, x, y, Gfx::TOP_LEFT, "", -1, 0, "Click");
    area->width = width;
    area->height = height;
    // A single row gets no arrows, and without the menu pack there are no images for them.
    if (palette_rows < 2 || !Tilesheets::menu) return;
    Menu::addButton(Tilesheets::menu->getIndex("arrow_up"), call(&Palette::scrollUp), {}, x + width, y,
                    Gfx::TOP_LEFT, "", -1, 0, "Up");
    Menu::addButton(Tilesheets::menu->getIndex("arrow_down"), call(&Palette::scrollDown), {}, x + width,
                    y + height, 12, "", -1, 0, "Down");
}

// Null keeps the present entries and rebuilds their icons; a list replaces the entries first.
// Palettes other than 1 and 2 stop after that, as they draw by image number. Scroll offset and
// selection are left as they are.
void Palette::reset(const std::vector<Int>* newEntries) {
    if (newEntries) {
        entries = *newEntries;
        size = static_cast<Int>(entries.size());
    }
    if (palette_id != 1 && palette_id != 2) return;
    images.clear();
    alignments.clear();
    alignImage.clear();
    scales.clear();
    tilesheet.clear();
    for (Int entry : entries) {
        // An entry of 0 is an empty slot: it gets no object here and cannot be selected.
        auto object = entry != 0 ? Sprites::getGameObjectByType(entry) : nullptr;
        // Every entry keeps one element, so the lists line up with the
        // entries even where a type cannot be made: its icon is missing.
        Int index = -1;
        Float scale = 1;
        Float ax = 0, ay = 0;
        bool scenery = false;
        Int alignment = object ? Int{object->alignment} : 0;
        if (object) {
            // The file name decides the pack. The choice is stored with the entry, because the
            // index found below is valid in that pack only.
            scenery = object->fileName.find("scenery") != std::string::npos;
            const auto& pack = scenery ? Tilesheets::scenery : Tilesheets::game;
            index = pack ? pack->getIndex(object->fileName) : -1;
            const Float w = pack ? pack->getData(index, Flags::DATA_WIDTH) : 0;
            const Float h = pack ? pack->getData(index, Flags::DATA_HEIGHT) : 0;
            // Also keeps a zero size out of the divisions below.
            if (index >= 0 && w > 0 && h > 0) {
                // The smaller ratio makes the whole image fit the slot: one twice as wide and half
                // as high as TILE_SIZE gives min(0.5, 2) = 0.5. Images smaller than the slot are
                // enlarged.
                scale = std::min(TILE_SIZE / w, TILE_SIZE / h);
                // The offsets are measured in the image and then scaled, since draw() adds them to
                // the slot centre on the screen. Bottom-anchored objects move down by their full
                // height, centred ones by half of it.
                if (!scenery && object->imageBottom) {
                    ax = std::floor(w / 2) * scale;
                    ay = h * scale;
                } else if (!scenery && object->alignment == Gfx::CENTRED) {
                    ax = std::floor(w / 2) * scale;
                    ay = std::floor(h / 2) * scale;
                }
            }
        }
        images.push_back(index);
        alignments.push_back(alignment);
        // Two numbers per entry: x at 2k and y at 2k + 1, which is how draw() reads them.
        alignImage.push_back(ax);
        alignImage.push_back(ay);
        scales.push_back(scale);
        tilesheet.push_back(scenery ? 1 : 0);
    }
}

// The offset can be left out because scroll() moves it by whole rows, which leaves an entry's
// column unchanged.
Float Palette::cellCentreX(Int k) const { return x + PITCH * (k % palette_columns) + TILE_SIZE / 2; }

Float Palette::cellCentreY(Int k) const {
    return y + oy + PITCH * std::floor(static_cast<Float>(k - offset) / palette_columns) + TILE_SIZE / 2;
}

// Each call also advances the slide, so its speed depends on how often the palette is drawn.
void Palette::draw() {
    const Int delay = oyDelay;
    oyDelay = delay - 1;
    // Takes a fifth off the remaining distance: 100, 80, 64 and so on. With a delay of 10 the
    // tenth call is the first to move it.
    if (delay < 2) oy += (0 - oy) / 5;
    if (Tilesheets::menu) Tilesheets::menu->drawTileData();

    const bool objects = palette_id == 1 || palette_id == 2;
    for (Int k = offset; k < size; ++k) {
        const Float cx = cellCentreX(k);
        const Float cy = cellCentreY(k);
        const Int entry = entries[static_cast<std::size_t>(k)];
        if (palette_id == 0) {
            // On the world map the tile entries are image numbers of another pack; adding the
            // palette's first image gives the final index in both cases.
            const auto& pack = Map::isWorldMap() ? Tilesheets::worldmap : Tilesheets::scenery;
            if (pack) pack->draw(entry + image, cx, cy, Gfx::CENTRED);
        } else if (objects) {
            const Int icon = element(images, k);
            if (icon < 0) {
                // An image missing from its pack: the grid's cell box marks
                // the slot, which stays selectable.
                if (Tilesheets::game) Tilesheets::game->draw(Tilesheets::IMAGE_TILE_DIVIDER + 2, cx, cy, Gfx::CENTRED);
                continue;
            }
            const auto& pack = element(tilesheet, k) == 1 ? Tilesheets::scenery : Tilesheets::game;
            const Float ax = element(alignImage, 2 * k);
            // The y offset counts only along with an x offset; without one the icon is drawn right
            // at the slot centre.
            const Float ay = ax > 0 ? element(alignImage, 2 * k + 1) : 0;
            const Float scale = element(scales, k);
            if (pack) pack->draw(icon, cx + std::max<Float>(ax, 0), cy + ay, Gfx::CENTRED, false, 1, 0, scale, scale);
        } else if (Tilesheets::game) {
            Tilesheets::game->draw(entry + image, cx, cy, Gfx::CENTRED);
        }
    }

    // Only the active palette shows the cursor, although each one keeps its own selection.
    if (Editor::active_palette.get() != this || !Tilesheets::game) return;
    // Works in whole rows: with eight columns, selection 19 is in row 2, and an offset of 8 makes
    // row 1 the first shown, so the cursor is on the second visible row. Scrolled out of the
    // window, the selection stays but has no cursor.
    const Int selectedRow = selection / palette_columns;
    const Int firstRow = offset / palette_columns;
    if (selectedRow < firstRow || selectedRow >= firstRow + palette_rows) return;
    Tilesheets::game->draw(Tilesheets::game->getIndex("palette_cursor"),
                           x + PITCH * (selection % palette_columns) + TILE_SIZE / 2,
                           y + oy + PITCH * (selectedRow - firstRow) + TILE_SIZE / 2, Gfx::CENTRED);
}

void Palette::click() {
    TRACE("I HAVE BEEN CLICKED");
    TRACE("click() " + std::to_string(palette_id));
    // The palette becomes active even when the click hits no valid slot; its earlier selection
    // then still holds.
    Editor::active_palette = shared_from_this();
    selectTileAtMouse();
}

void Palette::selectTileAtMouse() {
    const Int column = toInt((Controls::mouseX - x) / PITCH);
    const Int row = toInt((Controls::mouseY - y) / PITCH);
    // Computed in long long so that a large row cannot overflow before the range check. With eight
    // columns and offset 16, column 3 of row 1 gives 8 + 3 + 16 = 27.
    const long long chosen = static_cast<long long>(row) * palette_columns + column + offset;
    // The column is checked by itself, because a click in the margin at the right would otherwise
    // count as the first slot of the next row. The index is checked before it is used to read the
    // entry.
    if (column < 0 || column >= palette_columns || chosen < 0 || chosen >= size ||
        entries[static_cast<std::size_t>(chosen)] == 0) {
        TRACE("  invalid selection");
        return;
    }
    selection = static_cast<Int>(chosen);
}

// Lists the slots of a rectangle row by row, as indexes that do not include the scroll offset:
// with four columns, column 1, row 2, width 2 and height 1 give 9 and 10.
void Palette::newSelection(Int column, Int row, Int w, Int h) {
    selection_width = w;
    selection_height = h;
    selected_tiles.clear();
    for (Int r = row; r < row + h; ++r)
        for (Int c = column; c < column + w; ++c) selected_tiles.push_back(r * palette_columns + c);
}

void Palette::drawSelection(Int, Int) {}

void Palette::pasteSelection(Int, Int) {}

void Palette::scrollUp() { scroll(-1); }

void Palette::scrollDown() { scroll(1); }

// Moves by one full row, so the offset stays a multiple of the column count, on which the drawing
// relies.
void Palette::scroll(Int direction) {
    TRACE("Palette.scroll(" + std::to_string(direction) + ")");
    if (direction < 0) {
        if (offset >= 1) offset -= palette_columns;
    } else if (offset < size - palette_rows * palette_columns) {
        offset += palette_columns;
    }
    TRACE("  offset = " + std::to_string(offset));
}
