// Editor: the tools that change the map: paint, erase, the object move, the
// map shift, the tile-decoration scatter and the depth layer of new scenery.
// None takes an undo snapshot; the frame takes one per press.
#include <optional>

#include "app/Controls.h"
#include "editor/Editor.h"
#include "platform/Trace.h"
#include "world/Flags.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Int Editor::layerToPlace = 3;

namespace {

constexpr Int LAYER_TILE = 0;
constexpr Int LAYER_OBJECT = 1;
constexpr Int LAYER_FLAG = 2;
constexpr Int LAYER_OVERLAY = 3;
// The first flag of a layered type: the depth layer chosen in the toolbar
// replaces it.
constexpr Int FLAG_LAYERED = 10;
constexpr Int LARGEST_BYTE = 255;

Int cellValue(Int cell) { return Map::map[static_cast<std::size_t>(cell)]; }

Int typeAt(Int column, Int row) { return Map::tileOnMap(column, row) ? Map::getSprite(Map::cellAt(column, row)) : 0; }

}  // namespace

void Editor::paint(Int column, Int row, Int layer, Int value) {
    if (!Map::tileOnMap(column, row)) return;
    // A cell byte holds 0 to 255; a larger id (the decorations palette runs
    // to 299) would become another type.
    if (value < 0 || value > LARGEST_BYTE) {
        TRACE("Editor.paint: " + std::to_string(value) + " does not fit a cell; not painted");
        return;
    }
    const Int cell = Map::getCell(column, row);
    Map::updateCell(cell, layer == LAYER_TILE && placeBackgroundTiles ? LAYER_OVERLAY : layer, value);
    if (layer != LAYER_OBJECT) {
        Map::decorate();
        return;
    }
    Map::updateCell(cell, LAYER_FLAG, 0);
    if (auto templ = Sprites::getGameObjectByType(value)) {
        // The level start and the path finder exist once per map.
        if (value == Sprites::ENTRANCE || value == Sprites::PATH_FINDER) {
            for (std::size_t other = 0; other < Map::map.size(); ++other) {
                if (static_cast<Int>(other) != cell && Map::getSprite(Map::map[other]) == value)
                    Map::updateCell(static_cast<Int>(other), LAYER_OBJECT, 0);
            }
        }
        if (!templ->flags.empty()) {
            const Int first = templ->flags.front();
            Map::updateCell(cell, LAYER_FLAG, first == FLAG_LAYERED ? layerToPlace + 9 : first);
        }
    }
    Map::addSpriteProperties(cell);
}

void Editor::erase(Int column, Int row) {
    if (!Map::tileOnMap(column, row)) return;
    const Int cell = Map::getCell(column, row);
    const Int value = cellValue(cell);
    if (Map::getSprite(value) > 0 && !placeBackgroundTiles) {
        Map::updateCell(cell, LAYER_OBJECT, 0);
        if (Map::getFlag(value) != 0) Map::updateCell(cell, LAYER_FLAG, 0);
    } else {
        Map::updateCell(cell, placeBackgroundTiles ? LAYER_OVERLAY : LAYER_TILE, 0);
        Map::decorate();
    }
    Map::updateSpritePropertiesList();
    Map::updateSpriteLinkages();
}

void Editor::dropCopiedSprite() {
    const Int type = copiedSprite;
    copiedSprite = 0;
    // Dropped on its own cell or off the map, the object stays where it was
    // with its properties and links; no other cell is touched.
    if (!Map::tileOnMap(mouse_c, mouse_r)) return;
    const Int target = Map::getCell(mouse_c, mouse_r);
    if (target == cellToUpdate || cellToUpdate < 0 || cellToUpdate >= static_cast<Int>(Map::map.size())) return;
    paint(mouse_c, mouse_r, LAYER_OBJECT, type);
    if (auto links = Map::spriteLinkages.find(cellToUpdate); links != Map::spriteLinkages.end())
        Map::spriteLinkages[target] = links->second;
    if (auto stored = Map::spriteProperties.find(cellToUpdate); stored != Map::spriteProperties.end() && stored->second)
        Map::spriteProperties[target] = std::make_shared<Map::Properties>(*stored->second);
    // The old cell loses its object and flag only. An erase would take its
    // tile when the object byte is already gone (the level start and the path
    // finder leave it as they are painted elsewhere) or, with Z held, its
    // background and not the object.
    Map::updateCell(cellToUpdate, LAYER_OBJECT, 0);
    Map::updateCell(cellToUpdate, LAYER_FLAG, 0);
    Map::spriteLinkages.erase(cellToUpdate);
    Map::updateSpritePropertiesList();
    Map::updateSpriteLinkages();
}

void Editor::shiftMap(const Params& params) {
    const Int direction = intParam(params, 0, 0);
    Int dc = 0, dr = 0;
    switch (direction) {
        case 0: dr = -1; break;
        case 1: dr = 1; break;
        case 2: dc = -1; break;
        case 3: dc = 1; break;
        default: return;
    }
    const Int columns = Map::columns;
    // Where a cell's content goes; nothing when it leaves the grid. Each row
    // moves by itself, so a horizontal shift never carries a cell into the
    // neighbouring row.
    auto moved = [&](Int cell) -> std::optional<Int> {
        if (cell < 0 || cell >= static_cast<Int>(Map::map.size())) return std::nullopt;
        const Int column = cell % columns + dc;
        const Int row = cell / columns + dr;
        if (!Map::tileOnMap(column, row)) return std::nullopt;
        return Map::getCell(column, row);
    };

    std::vector<Int> cells(Map::map.size(), 0);
    for (std::size_t i = 0; i < Map::map.size(); ++i)
        if (auto to = moved(static_cast<Int>(i))) cells[static_cast<std::size_t>(*to)] = Map::map[i];
    Map::map = std::move(cells);

    PropertyTable properties;
    for (auto& [cell, entry] : Map::spriteProperties)
        if (auto to = moved(cell)) properties[*to] = entry;
    Map::spriteProperties = std::move(properties);
    LinkageTable linkages;
    for (auto& [cell, targets] : Map::spriteLinkages) {
        auto to = moved(cell);
        if (!to) continue;
        std::vector<Int> shifted;
        for (Int target : targets)
            if (auto t = moved(target)) shifted.push_back(*t);
        linkages[*to] = std::move(shifted);
    }
    Map::spriteLinkages = std::move(linkages);

    auto shiftLock = [](Int& lock, Int by) {
        if (lock != -1) lock = toInt(static_cast<Float>(lock) + by);
    };
    if (dr != 0) {
        shiftLock(Map::screenLockedTop, dr * Map::TILE_SIZE);
        shiftLock(Map::screenLockedBottom, dr * Map::TILE_SIZE);
    } else {
        shiftLock(Map::screenLockedLeft, dc * Map::TILE_SIZE);
        shiftLock(Map::screenLockedRight, dc * Map::TILE_SIZE);
    }
}

void Editor::placeTileDecorations() {
    for (std::size_t cell = 0; cell < Map::map.size(); ++cell) {
        if (Map::getSprite(Map::map[cell]) == Sprites::TILE_DECORATION)
            Map::updateCell(static_cast<Int>(cell), LAYER_OBJECT, 0);
    }
    // The removed decorations take their properties with them.
    Map::updateSpritePropertiesList();
    Map::updateSpriteLinkages();
    const Int decoration = Sprites::TILE_DECORATION;
    for (Int row = 0; row < Map::rows; ++row) {
        for (Int column = 0; column < Map::columns; ++column) {
            if (typeAt(column, row) != 0) continue;
            bool enclosed = true;
            for (Int dr = -1; dr <= 1 && enclosed; ++dr)
                for (Int dc = -1; dc <= 1 && enclosed; ++dc) enclosed = Map::solid(column + dc, row + dr);
            if (!enclosed) continue;
            // The neighbours this scan has visited already.
            if (typeAt(column - 1, row) == decoration || typeAt(column - 1, row - 1) == decoration ||
                typeAt(column, row - 1) == decoration || typeAt(column + 1, row - 1) == decoration)
                continue;
            if (Utils::randomInt(4) != 0) continue;
            paint(column, row, LAYER_OBJECT, decoration);
        }
    }
}

void Editor::changeSpriteLayer(Int layer) { layerToPlace = layer; }
