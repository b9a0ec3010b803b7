// Map: drawing the grid's layers and the editor's auto-tiling.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/Main.h"
#include "editor/Editor.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "world/Flags.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Int Map::start_c = 0;
Int Map::start_r = 0;
Int Map::end_c = 0;
Int Map::end_r = 0;
Int Map::tilesDrawn = 0;

namespace {

// Tint of the dimmed background tiles.
constexpr Float DIM = 0.6;

// A property of a cell as a number; 0 when absent or not a number.
Float numberProperty(const Map::Properties* properties, const std::string& key, Float absent = 0) {
    if (!properties) return absent;
    auto it = properties->find(key);
    if (it == properties->end()) return absent;
    const char* text = it->second.c_str();
    char* end = nullptr;
    Float value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value)) return 0;
    return value;
}

const Map::Properties* cellProperties(Int cell) {
    auto it = Map::spriteProperties.find(cell);
    return it == Map::spriteProperties.end() ? nullptr : it->second.get();
}

const std::string* textProperty(const Map::Properties* properties, const std::string& key) {
    if (!properties) return nullptr;
    auto it = properties->find(key);
    return it == properties->end() ? nullptr : &it->second;
}

// The editor palette's object of a type: the editor keeps it in table slot t.
const GameObject* paletteObject(Int type) {
    if (type < 0 || type >= static_cast<Int>(Sprites::sprite.size())) return nullptr;
    return Sprites::sprite[static_cast<std::size_t>(type)].get();
}

Float centreX(Int column) { return column * 80 + 40 - Map::cameraLeft; }
Float centreY(Int row) { return row * 80 + 40 - Map::cameraTop; }

// The water image goes behind a tile that stands in water, or that water
// surrounds below and to one side.
bool waterNeighbours(Int column, Int row) {
    return Map::waterTile(column, row + 1) && (Map::waterTile(column - 1, row) || Map::waterTile(column + 1, row));
}

void setRange(Int layer) {
    Int left = toInt(std::max(0.0, Map::cameraLeft / Map::TILE_SIZE));
    Int top = toInt(std::max(0.0, Map::cameraTop / Map::TILE_SIZE));
    if (layer == 1) {
        Map::start_c = left;
        Map::start_r = top;
        Map::end_c = std::min(Map::columns, Map::start_c + Map::SCREEN_COLUMNS + 1);
        Map::end_r = std::min(Map::rows, Map::start_r + Map::SCREEN_ROWS + 1);
    } else if (layer == 0 || layer == 3 || layer == 4) {
        // Background layers reach further out: their tiles may be larger
        // than a cell.
        Map::start_c = left - 5;
        Map::start_r = top - 15;
        Map::end_c = std::min(Map::columns, Map::start_c + Map::SCREEN_COLUMNS + 1) + 5;
        Map::end_r = std::min(Map::rows, Map::start_r + Map::SCREEN_ROWS + 1) + 25;
    }
}

void drawTile(TexturePack& pack, Int image, Int column, Int row, Float red, Float green, Float blue, Float alpha = 1) {
    pack.draw(image, centreX(column), centreY(row), Gfx::CENTRED, false, alpha, 0, 1, 1, red, green, blue);
}

// Layers 1 and 3 of the editor: terrain with the water behind it.
void drawEditorTerrain(TexturePack& pack, Int column, Int row, Int tile, Float red, Float green, Float blue,
                       Float alpha) {
    Int first = Tilesheets::IMAGE_FIRST_TILE;
    if (tile != Map::TILE_WATER && waterNeighbours(column, row))
        drawTile(pack, first + Map::TILE_WATER, column, row, red, green, blue);
    if (Editor::placeBackgroundTiles) drawTile(pack, first + tile, column, row, 1, 1, 1, 0.3);
    else drawTile(pack, first + tile, column, row, red, green, blue, alpha);
}

void drawEditorObject(Int column, Int row, Int type, Int flag) {
    const GameObject* p = paletteObject(type);
    TexturePack* pack = Tilesheets::game.get();
    if (!p || !pack) return;
    Int w = pack->getData(p->image, Flags::DATA_WIDTH);
    Int h = pack->getData(p->image, Flags::DATA_HEIGHT);
    bool turned = flag == Flags::UP || flag == Flags::DOWN;
    Float x = centreX(column) + p->ho * (flag == Flags::LEFT ? -1 : 1);
    Float y = (row + 1) * 80 - Map::cameraTop + p->vo;
    if (turned) {
        x += (-w) >> 1;
        y += (-h) >> 1;
    }
    if (p->alignment == Gfx::CENTRED) {
        x += w >> 1;
        y += (h >> 1) - 40;
    }
    if (p->imageBottom) {
        x -= Gfx::alignX(p->alignment, p->frameWidth);
        y -= Gfx::alignY(p->alignment, p->frameHeight);
    }
    Float rotation = flag == Flags::UP ? Utils::DEGREES_270 : flag == Flags::DOWN ? Utils::DEGREES_90 : 0;
    pack->draw(p->image + p->editorFrame, x, y, p->alignment, flag == Flags::LEFT, 1, rotation, 1, 1, 1, 1, 1);
}

void drawEditorDepthObject(Int column, Int row, Int cell, Int type, Int flag) {
    const GameObject* p = paletteObject(type);
    if (!p) return;
    bool scenery = p->fileName.find("scenery") != std::string::npos;
    TexturePack* pack = (scenery ? Tilesheets::scenery : Tilesheets::game).get();
    if (!pack) return;
    const Map::Properties* properties = cellProperties(cell);
    const std::string* flip = textProperty(properties, "Flip[b]");
    Float scale = numberProperty(properties, "Scale", 1);

    Float tint[3] = {1, 1, 1};
    Float k = 0, dx = 0, dy = 0;
    if (Editor::showPerspective && flag >= Flags::LAYER_ONE && flag <= Flags::LAYER_FIVE) {
        // Nearer layers are shifted away from the screen centre and tinted.
        if (flag == Flags::LAYER_ONE) {
            tint[0] = 0.4;
            tint[1] = tint[2] = 0.8;
            k = 0.13;
        } else if (flag == Flags::LAYER_TWO) {
            tint[0] = 0.6;
            k = 0.08;
        }
        dx = -(column * 80 + 40 - (Main::STAGE_HCENTRE + Map::cameraLeft)) * k;
        dy = -(row * 80 + 40 - (Main::STAGE_VCENTRE + Map::cameraTop)) * k;
    }
    Float x = centreX(column) + p->ho * (flag == Flags::LEFT ? -1 : 1) + dx + numberProperty(properties, "X offset");
    Float y = (row + 1) * 80 - Map::cameraTop + p->vo + numberProperty(properties, "Z offset") +
              numberProperty(properties, "Y offset") + dy + k * Main::STAGE_VCENTRE;
    pack->draw(p->image + p->editorFrame, x, y, p->alignment, flip && *flip != "false", 1, 0, scale, scale, tint[0],
               tint[1], tint[2]);
}

void drawTileDecoration(Int column, Int row, Int cell) {
    TexturePack* pack = Tilesheets::endoflevel.get();
    if (!pack) return;
    const Map::Properties* properties = cellProperties(cell);
    const std::string* number = textProperty(properties, "Image Number");
    Int image = pack->getIndex("scenery_" + (number ? *number : std::string()));
    if (image == -1) return;
    const std::string* flip = textProperty(properties, "Flip[b]");
    pack->draw(image, centreX(column), centreY(row), Gfx::CENTRED, flip && *flip == "true", 1,
               numberProperty(properties, "Rotation"), 1, 1, 1, 1, 1);
}

void drawEditorMarks(Int column, Int row, Int type) {
    TexturePack* pack = Tilesheets::game.get();
    if (!pack) return;
    const GameObject* p = type != 0 ? paletteObject(type) : nullptr;
    if (p && p->editorShowBox) drawTile(*pack, Tilesheets::IMAGE_TILE_DIVIDER + 2, column, row, 1, 1, 1);
    if (Map::grid_display != -1) {
        pack->draw(Tilesheets::IMAGE_TILE_DIVIDER + Map::grid_display, column * 80 - Map::cameraLeft,
                   row * 80 - Map::cameraTop, Gfx::CENTRED, false, 1, 0, 1, 1, 1, 1, 1);
    }
}

void drawPlayCell(Int layer, Int column, Int row, Int value, Float red, Float green, Float blue) {
    Int first = Tilesheets::IMAGE_FIRST_TILE;
    Int tile = Map::getTile(value);
    Int overlay = Map::getOverlay(value);
    switch (layer) {
        case 0:
            if (overlay != 0 && Tilesheets::scenery) drawTile(*Tilesheets::scenery, first + overlay, column, row, DIM, DIM, DIM);
            break;
        case 1: {
            if (!Tilesheets::scenery || tile == 0 || tile == Map::TILE_LEDGE || tile == Map::TILE_INVISIBLE ||
                tile == Map::TILE_WATER_FILL)
                break;
            TexturePack& pack = *Tilesheets::scenery;
            if (tile != Map::TILE_WATER && (tile == Map::TILE_INVISIBLE_IN_WATER || waterNeighbours(column, row)))
                drawTile(pack, first + Map::TILE_WATER, column, row, red, green, blue);
            drawTile(pack, first + tile, column, row, red, green, blue);
            Map::tilesDrawn += 1;
            break;
        }
        case 3:
            if (overlay != 0 && Tilesheets::worldmap) drawTile(*Tilesheets::worldmap, first + overlay, column, row, 1, 1, 1);
            break;
        case 4:
            if (tile != 0 && Tilesheets::worldmap) drawTile(*Tilesheets::worldmap, first + tile, column, row, red, green, blue);
            break;
        default: break;
    }
}

void drawEditorCell(Int layer, Int column, Int row, Int value, Float red, Float green, Float blue, Float alpha) {
    Int first = Tilesheets::IMAGE_FIRST_TILE;
    Int cell = Map::getCell(column, row);
    Int tile = Map::getTile(value);
    Int type = Map::getSprite(value);
    Int overlay = Map::getOverlay(value);
    Int flag = Map::getFlag(value);
    switch (layer) {
        case 0: drawPlayCell(0, column, row, value, red, green, blue); break;
        case 1:
            if (tile != 0 && Tilesheets::scenery) drawEditorTerrain(*Tilesheets::scenery, column, row, tile, red, green, blue, alpha);
            break;
        case 2:
            if (type != 0 && !Flags::isLayer(flag)) drawEditorObject(column, row, type, flag);
            break;
        case 3:
            if (tile != 0 && Tilesheets::worldmap) drawEditorTerrain(*Tilesheets::worldmap, column, row, tile, red, green, blue, alpha);
            break;
        case 4:
            if (overlay != 0 && Tilesheets::worldmap) drawTile(*Tilesheets::worldmap, first + overlay, column, row, DIM, DIM, DIM);
            break;
        case 11:
            if (type == Sprites::TILE_DECORATION) drawTileDecoration(column, row, cell);
            break;
        case 100: drawEditorMarks(column, row, type); break;
        default:
            if (layer >= 5 && layer <= 10 && type != 0 &&
                (flag == layer + 5 || (layer == 10 && flag == Flags::LAYER_GROUND)))
                drawEditorDepthObject(column, row, cell, type, flag);
            break;
    }
}

}  // namespace

void Map::draw(Int layer, bool editorView, Float red, Float green, Float blue, Float alpha) {
    tilesDrawn = 0;
    setRange(layer);
    Int firstRow = std::max(0, start_r);
    Int firstColumn = std::max(0, start_c);
    Int lastRow = std::min(rows, end_r);
    Int lastColumn = std::min(columns, end_c);
    for (Int row = firstRow; row < lastRow; ++row) {
        for (Int column = firstColumn; column < lastColumn; ++column) {
            Int value = cellAt(column, row);
            if (editorView) drawEditorCell(layer, column, row, value, red, green, blue, alpha);
            else drawPlayCell(layer, column, row, value, red, green, blue);
        }
    }
}

namespace {

// The byte of a cell that a pass of the auto-tiler works on; cells beyond
// the grid read 0.
Int decoratedValue(Int column, Int row, Int layer) { return Map::getToDecorate(Map::cellAt(column, row), layer); }

// In side-view places the fixed ids mean something by themselves (ledges,
// invisible and deadly blocks, water fill, passable tiles, rails): a
// designer's ledges and hazards must survive auto-tiling. World-map cells
// hold the world-map pack's image numbers, where every family is terrain.
bool keepsItsId(Int v) {
    if (Map::isWorldMap()) return false;
    return (v >= Map::TILE_LEDGE && v <= Map::TILE_INVISIBLE_IN_WATER) || (v >= 117 && v <= 120) ||
           (v >= Map::TILE_RAIL && v <= Map::TILE_RAIL_TOP_DOWN);
}

void decorateCell(Int column, Int row, Int layer) {
    Int v = decoratedValue(column, row, layer);
    if (v == 0 || v == Map::TILE_WATER || v == Map::TILE_SLIME || keepsItsId(v)) return;
    Int b = v / 25 * 25;
    // The set's first id does not count as a member.
    auto in = [&](Int dc, Int dr) {
        Int n = decoratedValue(column + dc, row + dr, layer);
        return n >= b + 1 && n <= b + 24;
    };
    bool u = in(0, -1), l = in(-1, 0), r = in(1, 0), d = in(0, 1);
    Int cell = Map::getCell(column, row);
    // Each branch first writes its plain variant, drawing a random number,
    // and then the variant its neighbours ask for.
    Int written;
    if (!u) {
        written = b + 5 + Utils::randomInt(3);
        static const Int open[8] = {20, 17, 14, 4, 16, 8, 15, -1};
        Int pick = open[(l ? 4 : 0) + (r ? 2 : 0) + (d ? 1 : 0)];
        written = pick == -1 ? b + 5 + Utils::randomInt(3) : b + pick;
    } else {
        written = b + 1 + Utils::randomInt(3);
        static const Int covered[8] = {19, 18, 12, 13, 10, 9, 11, -1};
        Int pick = covered[(l ? 4 : 0) + (r ? 2 : 0) + (d ? 1 : 0)];
        if (pick != -1) written = b + pick;
        else if (!in(-1, 1)) written = b + 23;
        else if (!in(1, 1)) written = b + 24;
        else if (!in(1, -1)) written = b + 21;
        else if (!in(-1, -1)) written = b + 22;
        else written = b + 1 + Utils::randomInt(3);
    }
    Map::updateCell(cell, layer, written);
}

}  // namespace

void Map::decorate() {
    for (Int layer : {0, 3}) {
        for (Int row = 0; row < rows; ++row) {
            for (Int column = 0; column < columns; ++column) decorateCell(column, row, layer);
        }
    }
}

namespace {

// The void of a deadly pit: near black, eased in from a little below the rim
// over many thin bands, so what lies behind shows at the rim and darkens with
// depth. A void whose top sat flush with the floor, in a few bands, read to
// players as a dark floor at the ground's height, and they walked onto it.
constexpr std::uint32_t PIT_VOID = 0x06060C;
constexpr Float PIT_FADE_DROP = 40;
constexpr Float PIT_FADE[] = {0.08, 0.16, 0.26, 0.38, 0.5, 0.62, 0.74, 0.86, 0.95};
constexpr Float PIT_FADE_BAND = 16;
// How far to either side a pit's rims are looked for, in columns.
constexpr Int PIT_RIM_REACH = 60;

// The last row with any part above the kill line.
Int lastRowAbove(Float killY) { return toInt(std::ceil(killY / Map::TILE_SIZE)) - 1; }

bool pitColumn(Int column, Int lastRow) { return !Map::solid(column, lastRow); }

}  // namespace

Float Map::killLineY() {
    const Int bottom = lockOnGrid(screenLockedBottom, false);
    return bottom == -1 ? -1 : static_cast<Float>(Main::STAGE_HEIGHT + bottom);
}

Float Map::pitFillTop(Int column) {
    const Float killY = killLineY();
    if (killY < 0 || inTown != 0 || isWorldMap() || column < 0 || column >= columns) return -1;
    // On a grid shorter than the kill line, its bottom row decides: a floor
    // there is no pit, whatever lies beneath the grid.
    const Int lastRow = std::min(lastRowAbove(killY), rows - 1);
    if (lastRow < 0 || !pitColumn(column, lastRow)) return -1;
    // The open run from the kill line up to the first floor or roof.
    Int runTop = lastRow;
    while (runTop > 0 && !solid(column, runTop - 1)) --runTop;
    // The nearest column on either side with a floor in reach of the run:
    // the surface of the lower of the two is where falling in kills.
    Int rim = -1;
    for (Int step : {-1, 1}) {
        for (Int side = column + step; side >= 0 && side < columns && std::abs(side - column) <= PIT_RIM_REACH;
             side += step) {
            if (pitColumn(side, lastRow)) continue;
            Int row = runTop;
            while (row < lastRow && !solid(side, row)) ++row;
            rim = std::max(rim, row);
            break;
        }
    }
    return static_cast<Float>(rim == -1 ? runTop : rim) * TILE_SIZE;
}

void Map::drawPits() {
    const Float killY = killLineY();
    if (killY < 0 || !Main::CANVAS) return;
    // A zoomed-out camera shows more than a stage's width: a few columns spare.
    const Int first = std::max(0, toInt(std::floor(cameraLeft / TILE_SIZE)) - 4);
    const Int last = std::min(columns - 1, toInt(std::floor((cameraLeft + Main::STAGE_WIDTH) / TILE_SIZE)) + 4);
    const Float viewBottom = cameraTop + 2.0 * Main::STAGE_HEIGHT;
    auto& graphics = Main::CANVAS->graphics;
    for (Int column = first; column <= last; ++column) {
        const Float top = pitFillTop(column);
        if (top < 0) continue;
        const Float x = column * TILE_SIZE - cameraLeft;
        Float y = top + PIT_FADE_DROP;
        for (Float alpha : PIT_FADE) {
            graphics.fillRect(x, y - cameraTop, TILE_SIZE, PIT_FADE_BAND, PIT_VOID, alpha);
            y += PIT_FADE_BAND;
        }
        const Float bottom = std::max(killY, viewBottom);
        if (bottom > y) graphics.fillRect(x, y - cameraTop, TILE_SIZE, bottom - y, PIT_VOID, 1);
    }
}
