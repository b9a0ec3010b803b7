/*
 * Holds the current level as static state and answers questions about it: the grid of packed
 * cells, object properties, links, camera limits and locks. A load calls init to size and empty
 * the grid, fills it, and has missing object properties added. The solidity test is the core,
 * since box collisions and both sight tests go through it; its rules differ on the world map. It
 * depends on the rail tiles, which start looks up in the scenery pack. Backups copy the cells
 * alone, not the properties or links.
 */
#include "world/Map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Main.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "world/GameObject.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<Int> Map::map;
// Without a value a restore does nothing. An empty list is different: a restore then sets each
// cell to 0.
std::optional<std::vector<Int>> Map::backup;
Int Map::columns = 0;
Int Map::rows = 0;
Int Map::width = 0;
Int Map::height = 0;
std::string Map::name;
Int Map::inTown = 0;
Int Map::sceneryPalette = 1;
Int Map::place = -1;  // the menu place until a level is read
SpritePropertyTable Map::spriteProperties;
std::map<Int, std::vector<Int>> Map::spriteLinkages;

// All 0 until start() looks them up. The solidity and rail tests treat the six as one range, so
// they must be consecutive and in this order.
Int Map::TILE_RAIL = 0;
Int Map::TILE_RAIL_DOWN = 0;
Int Map::TILE_RAIL_UP = 0;
Int Map::TILE_RAIL_TOP = 0;
Int Map::TILE_RAIL_TOP_UP = 0;
Int Map::TILE_RAIL_TOP_DOWN = 0;
Int Map::TILE_SLIME = 121;
Int Map::TILE_WATER = 0;
Int Map::SCREEN_COLUMNS = 24;
Int Map::SCREEN_ROWS = 14;
Int Map::grid_display = 1;

Float Map::cameraLeft = 0;
Float Map::cameraTop = 0;
Float Map::cameraLimitLeft = 0;
Float Map::cameraLimitRight = 0;
Float Map::cameraLimitY = 0;
Int Map::screenLockedTop = -1;
Int Map::screenLockedBottom = -1;
Int Map::screenLockedLeft = -1;
Int Map::screenLockedRight = -1;
FloatPoint Map::scale{1, 1};
Float Map::camX = 0;
Float Map::camY = 0;
Float Map::constrainLeft = 0;
Float Map::constrainTop = 0;
std::vector<std::shared_ptr<GameObject>> Map::cameraTargets;
std::vector<std::shared_ptr<GameObject>> Map::cameraKeepInView;
Float Map::camera_vx = 0;
Float Map::camera_vy = 0;
Float Map::target_camera_vx = 0;
Float Map::target_camera_vy = 0;

// Working values of the latest canSeePoint or raycastForPoint; both share them, and the next call
// overwrites them.
Int Map::los_checks = 0;
Float Map::los_xstep = 0;
Float Map::los_ystep = 0;
Float Map::los_test_x = 0;
Float Map::los_test_y = 0;

namespace {

// Column or row of a coordinate: truncated toward zero, as the grid does.
inline Int cellOf(Float v) { return toInt(v / Map::TILE_SIZE); }

// Is the index a cell of the list?
inline bool inList(Int cell) { return cell >= 0 && static_cast<std::size_t>(cell) < Map::map.size(); }

bool hasObject(Int cell) { return inList(cell) && Map::getSprite(Map::map[static_cast<std::size_t>(cell)]) != 0; }

// Tile kinds of side-view levels that never block.
bool passable(Int t) {
    if (t >= 117 && t <= 120) return true;
    if (t >= Map::TILE_RAIL && t <= Map::TILE_RAIL_TOP_DOWN) return true;
    return t == Map::TILE_WATER || t == Map::TILE_DEADLY || t == Map::TILE_WATER_FILL || t == Map::TILE_EMPTY;
}

bool inBlock(Int t, Int first) { return t >= first && t <= first + 24; }

// Whether a tile kind blocks in the row; a ledge blocks only an object that
// was above the row (or no object).
inline bool tileBlocks(Int t, Int row, const GameObject* object) {
    // With tiles of 80 pixels a ledge in row 5 has its top at 400: an object whose prev_y was 390
    // is stopped, one at 400 or 410 passes.
    if (passable(t)) return false;
    if (t == Map::TILE_LEDGE) return object == nullptr || static_cast<Float>(row) * Map::TILE_SIZE > object->prev_y;
    return true;
}

// Map::solid on the world map: its overlays and cells outside the list
// block, then its land tiles do not and its ocean does; otherwise the
// overlay's kind decides. Out of line: the side-view levels, which make
// nearly every query, keep a short path.
[[gnu::noinline]] bool worldMapSolid(Int cell, Int value, Int row, const GameObject* object) {
    // The order of the tests decides. A blocking overlay wins over land below it, and its range
    // starts one past the first tile. A tile in neither a land block nor the ocean block leaves
    // the answer to the overlay's kind at the end.
    Int o = Map::getOverlay(value);
    Int first = Tilesheets::IMAGE_FIRST_TILE;
    if (o > first && o <= first + 24) return true;
    if (!inList(cell)) return true;
    const Int t = Map::getTile(value);
    if (t == 0) return true;
    for (Int block : {first, Tilesheets::IMAGE_GRASS_ALT_TILE, Tilesheets::IMAGE_PIRATE_TILE,
                      Tilesheets::IMAGE_WASTELANDS_TILE, Tilesheets::IMAGE_WASTELANDS_ALT_TILE,
                      Tilesheets::IMAGE_CRABLANTIS_TILE, Tilesheets::IMAGE_CRABLANTIS_ALT_TILE,
                      Tilesheets::IMAGE_MOON_TILE, Tilesheets::IMAGE_MOON_ALT_TILE, Tilesheets::IMAGE_SAND_TILE}) {
        if (inBlock(t, block)) return false;
    }
    if (inBlock(t, Tilesheets::IMAGE_OCEAN_TILE)) return true;
    return tileBlocks(o, row, object);
}

}  // namespace

// Leaves the place, the camera limits, the locks and the backup alone, so a caller must set those
// itself. Negative sizes count as 0.
void Map::init(Int newColumns, Int newRows) {
    inTown = 0;
    sceneryPalette = 1;
    columns = std::max(newColumns, 0);
    rows = std::max(newRows, 0);
    width = columns * TILE_SIZE;
    height = rows * TILE_SIZE;
    map.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    spriteProperties.clear();
    spriteLinkages.clear();
}

void Map::start() {
    TRACE("Map.start()");
    cameraLeft = 0;
    cameraTop = 0;
    // The six rail images are consecutive in the scenery pack, in the order
    // of the statics.
    Int* rails[] = {&TILE_RAIL, &TILE_RAIL_DOWN, &TILE_RAIL_UP, &TILE_RAIL_TOP, &TILE_RAIL_TOP_UP, &TILE_RAIL_TOP_DOWN};
    const auto& pack = Tilesheets::scenery;
    for (int i = 0; i < 6; ++i) {
        // Turns the pack's index into a tile kind. Without a scenery pack all six get the same
        // value, so this is of use only after the pack is loaded.
        Int index = pack ? pack->getIndex("urail_000" + std::to_string(i + 1)) : -1;
        *rails[i] = index - Tilesheets::IMAGE_FIRST_TILE;
    }
}

Int Map::getColumnFromCell(Int cell) { return columns == 0 ? 0 : cell % columns; }

// Floors instead of truncating: with 24 columns cell 50 is in row 2, and cell -1 gives row -1, not
// 0. The test for 0 columns avoids a division by zero.
Int Map::getRowFromCell(Int cell) { return columns == 0 ? 0 : floorToInt(static_cast<Float>(cell) / columns); }

bool Map::nearby(Float x, Float y, Float w, Float h) {
    return Utils::pointIsInRegion(toInt(x - cameraLeft), toInt(y - cameraTop), -w, -h, Main::STAGE_WIDTH + 2 * w,
                                  Main::STAGE_HEIGHT + 2 * h);
}

Int Map::getToDecorate(Int value, Int layer) {
    if (layer == 3) return getOverlay(value);
    if (layer == 0) return getTile(value);
    return 0;
}

Int Map::lockOnGrid(Int lock, bool across) {
    if (lock == -1) return lock;
    const Int size = (across ? columns : rows) * TILE_SIZE;
    // The furthest the camera can go without showing space past the grid. If the stage were 1920
    // wide, a grid of 30 columns of 80 pixels would leave 480, and a lock of 600 would become 480.
    // A grid smaller than the stage gives 0.
    const Int span = std::max(0, size - (across ? Main::STAGE_WIDTH : Main::STAGE_HEIGHT));
    return std::clamp(lock, 0, span);
}

Int Map::cellAt(Int column, Int row) {
    if (!tileOnMap(column, row)) return 0;
    Int cell = getCell(column, row);
    return inList(cell) ? map[static_cast<std::size_t>(cell)] : 0;
}

bool Map::solid(Int column, Int row, const GameObject* object) {
    // Nothing outside the grid is solid, on the world map either, so the edge stops an object only
    // where tiles do.
    if (!tileOnMap(column, row)) return false;
    Int cell = getCell(column, row);
    Int value = inList(cell) ? map[static_cast<std::size_t>(cell)] : 0;
    if (isWorldMap()) return worldMapSolid(cell, value, row, object);
    return tileBlocks(getTile(value), row, object);
}

bool Map::deadlyTile(Int column, Int row) { return tileOnMap(column, row) && getTile(cellAt(column, row)) == TILE_DEADLY; }

bool Map::slimeTile(Int column, Int row) { return tileOnMap(column, row) && getTile(cellAt(column, row)) == TILE_SLIME; }

bool Map::waterTile(Int column, Int row) {
    // cellAt gives 0 outside the grid, and TILE_WATER can be 0, so without this test places off
    // the map could read as water.
    if (!tileOnMap(column, row)) return false;
    Int t = getTile(cellAt(column, row));
    return t == TILE_WATER || t == TILE_WATER_FILL;
}

Int Map::onRail(Int column, Int row) {
    if (!tileOnMap(column, row)) return -1;
    Int t = getTile(cellAt(column, row));
    // The result is the place in the order of the rail statics: 0 for TILE_RAIL up to 5 for
    // TILE_RAIL_TOP_DOWN, and -1 for no rail.
    return (t >= TILE_RAIL && t <= TILE_RAIL_TOP_DOWN) ? t - TILE_RAIL : -1;
}

void Map::updateCell(Int cell, Int layer, Int value) {
    // Writes stay inside the grid: a stray index must not grow or corrupt it.
    if (!inList(cell)) return;
    auto old = static_cast<std::uint32_t>(map[static_cast<std::size_t>(cell)]);
    // Keeps the value inside its own byte: 300 is stored as 44 and cannot spill into the next
    // layer.
    auto byte = static_cast<std::uint32_t>(value) & 0xFFu;
    int shift;
    switch (layer) {
        case 0: shift = 0; break;
        // Layers 2 and 3 are not in byte order: layer 2 is the top byte and layer 3 the one below
        // it.
        case 1: shift = 8; break;
        case 2: shift = 24; break;
        case 3: shift = 16; break;
        default: return;
    }
    // Clears the layer's byte, then fills it. Writing 7 to layer 3 of 0x00000105 gives 0x00070105,
    // with the other layers kept.
    std::uint32_t updated = (old & ~(0xFFu << shift)) | (byte << shift);
    map[static_cast<std::size_t>(cell)] = static_cast<Int>(updated);
}

std::shared_ptr<Map::Properties> Map::defaultProperties(Int cell) {
    Int type = inList(cell) ? getSprite(map[static_cast<std::size_t>(cell)]) : 0;
    auto object = Sprites::getGameObjectByType(type);  // traces an id without a class
    if (!object) return nullptr;
    // A copy, so a caller may change it without touching the object, which is made here just to
    // read its properties.
    return std::make_shared<Properties>(*object->properties);
}

void Map::addSpriteProperties(Int cell) {
    auto defaults = defaultProperties(cell);
    // Replaces an entry the cell already has; a type without a class leaves the old entry as it
    // is.
    if (defaults) spriteProperties[cell] = defaults;
}

void Map::checkSpritePropertiesExist() {
    // One object is made per type, not per cell, in the order in which a
    // walk column by column meets the types; every cell then notes its
    // type's defaults, from which it gets a map of its own when first used.
    // Both passes go row by row, which is the grid's order in memory and
    // the table's order of cells.
    constexpr std::size_t TYPES = 256;
    std::array<long long, TYPES> firstMet;
    firstMet.fill(-1);
    std::array<Int, TYPES> firstCell{};
    auto needsDefaults = [](Int cell) { return hasObject(cell) && spriteProperties.count(cell) == 0; };
    std::size_t needed = 0;
    for (Int r = 0; r < rows; ++r) {
        for (Int c = 0; c < columns; ++c) {
            const Int cell = getCell(c, r);
            if (!needsDefaults(cell)) continue;
            ++needed;
            const auto type = static_cast<std::size_t>(getSprite(map[static_cast<std::size_t>(cell)]));
            // The cell's rank in a walk column by column. With 14 rows, column 1, row 10 has rank
            // 24 and comes before column 2, row 3 with rank 31, although this loop meets it later.
            const long long met = static_cast<long long>(c) * rows + r;
            if (firstMet[type] < 0 || met < firstMet[type]) {
                firstMet[type] = met;
                firstCell[type] = cell;
            }
        }
    }
    std::vector<std::size_t> types;
    for (std::size_t type = 0; type < TYPES; ++type)
        if (firstMet[type] >= 0) types.push_back(type);
    std::sort(types.begin(), types.end(), [&](std::size_t a, std::size_t b) { return firstMet[a] < firstMet[b]; });
    std::array<std::shared_ptr<const Properties>, TYPES> defaultsOfType;
    for (std::size_t type : types) defaultsOfType[type] = defaultProperties(firstCell[type]);
    if (needed > 0) spriteProperties.reserveDefaults(map.size());

    for (Int r = 0; r < rows; ++r) {
        for (Int c = 0; c < columns; ++c) {
            const Int cell = getCell(c, r);
            if (!needsDefaults(cell)) continue;
            const auto type = static_cast<std::size_t>(getSprite(map[static_cast<std::size_t>(cell)]));
            // Types without a class have a null here, and their cells stay without an entry.
            if (defaultsOfType[type]) spriteProperties.addDefaults(cell, defaultsOfType[type]);
        }
    }
}

void Map::updateSpritePropertiesList() {
    // The step forward is left to the branches because erase already returns the next entry;
    // stepping again would skip one.
    for (auto it = spriteProperties.begin(); it != spriteProperties.end();) {
        if (!hasObject(it->first)) {
            it = spriteProperties.erase(it);
        } else {
            ++it;
        }
    }
}

void Map::updateSpriteLinkages() {
    for (auto& [source, targets] : spriteLinkages) {
        // A source without an object loses its targets but keeps its entry with an empty list.
        if (!hasObject(source)) targets.clear();
        targets.erase(std::remove_if(targets.begin(), targets.end(), [](Int t) { return !hasObject(t); }),
                      targets.end());
    }
}

void Map::initBackup() {
    TRACE("Map.initBackup()");
    backup = std::vector<Int>();
}

void Map::backupMap() {
    TRACE("Map.backupMap()");
    if (!backup) backup = std::vector<Int>();
    // Grows but never shrinks. Cells past the end of a smaller map keep old values, which a
    // restore does not read.
    if (backup->size() < map.size()) backup->resize(map.size(), 0);
    std::copy(map.begin(), map.end(), backup->begin());
}

void Map::restoreFromBackup() {
    TRACE("Map.restoreFromBackup()");
    if (!backup) return;
    // The limits are worked out again by the same rule as in LevelReader::readCells, so the two
    // must be changed together.
    cameraLimitLeft = CAMERA_LIMIT_LEFT_START;
    cameraLimitRight = 0;
    cameraLimitY = 0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        map[i] = i < backup->size() ? (*backup)[i] : 0;
        if (map[i] == 0) continue;
        Float x = static_cast<Float>(getColumnFromCell(static_cast<Int>(i))) * TILE_SIZE;
        Float y = static_cast<Float>(getRowFromCell(static_cast<Int>(i))) * TILE_SIZE;
        if (cameraLimitLeft > x) cameraLimitLeft = x;
        if (x + TILE_SIZE > cameraLimitRight) cameraLimitRight = x + TILE_SIZE;
        if (y + TILE_SIZE > cameraLimitY) cameraLimitY = y + TILE_SIZE;
    }
}

// Moves nothing by speed itself: it tests where the speed would take the box, sets the object
// against the tile it would enter and calls its collision handler. Horizontal comes first, and the
// vertical pass then works from the corrected x.
void Map::checkForCollision(GameObject* o) {
    const Int w = o->width;
    if (w <= 0) return;
    const bool town = inTown == 1;
    const Int h = town ? 20 : o->height;
    const bool b = (o->alignment & Gfx::VCENTRE) != 0;
    const Int hw = w >> 1;
    const Int hh = h >> 1;
    // For a box 100 high the top is 50 above a centred anchor and 100 above one at the bottom.
    const Int topOffset = b ? hh : h;     // from the anchor up to the box top
    const Int bottomOffset = b ? hh : 0;  // from the anchor down to the box bottom

    // Horizontal pass, in bands of 80 pixels down the box.
    if (town || h > 0) {
        // Bands keep the tested points at most a tile apart, so a tall box cannot miss a tile
        // between them: a height of 100 is tested at 80 and then at 100.
        for (Int k = std::min(h, TILE_SIZE);; k = std::min(k + TILE_SIZE, h)) {
            // Worked out again in each band, because a handler may have changed x or vx in the
            // band before.
            Int x1 = cellOf(o->x + o->vx - hw);
            Int x2 = cellOf(o->x + o->vx + hw);
            Float top = (town ? o->z : o->y) - topOffset;
            Int y1 = cellOf(top);
            Int y2 = cellOf(top + k);
            if (o->vx > 0 && (solid(x2, y1, o) || solid(x2, y2, o))) {
                // With half width 30 and a wall in column 5, x becomes 369 and the right edge 399,
                // still in column 4. Without the extra pixel the edge would lie in the wall.
                o->x = static_cast<Float>(x2) * TILE_SIZE - hw - 1;
                o->horizontalCollision(1, false);
            } else if (o->vx < 0 && (solid(x1, y1, o) || solid(x1, y2, o))) {
                // Here the left edge lands on the first pixel after the wall: for column 5 x is
                // 510 and the edge 480.
                o->x = static_cast<Float>(x1) * TILE_SIZE + hw + TILE_SIZE;
                o->horizontalCollision(-1, false);
            }
            if (k >= h) break;
        }
    }
    // Comes after the horizontal handlers, so an object in state -2 by then gets no vertical move
    // or call.
    if (o->state == -2) return;

    // Vertical pass (along z in top-down places), in bands across the box.
    Float& p = town ? o->z : o->y;
    for (Int j = std::min(w, TILE_SIZE);; j = std::min(j + TILE_SIZE, w)) {
        // Read again in each band: once a handler has set the speed to 0, the remaining bands do
        // nothing.
        Float v = town ? o->vz : o->vy;
        Int x1 = cellOf(o->x - hw);
        Int x2 = cellOf(o->x - hw + j);
        Int y1 = cellOf(p - topOffset + v);
        Int y2 = cellOf(p + bottomOffset + v);
        if (v > 0 && (solid(x1, y2, o) || solid(x2, y2, o))) {
            // For a floor in row 5 and an anchor at the bottom this gives 399, one pixel above the
            // tile. `p` refers to the object's own y or z, so the object moves at once.
            p = static_cast<Float>(y2) * TILE_SIZE - bottomOffset - 1;
            if (town) {
                o->zCollision(1);
            } else {
                o->verticalCollision(1);
            }
        } else if (v < 0 && (solid(x1, y1, o) || solid(x2, y1, o))) {
            p = static_cast<Float>(y1) * TILE_SIZE + topOffset + TILE_SIZE;
            if (town) {
                o->zCollision(-1);
            } else {
                o->verticalCollision(-1);
            }
        }
        if (j >= w) break;
    }
}

bool Map::canSeePoint(Int maxDistance, Float x1, Float y1, Float x2, Float y2) {
    Float d = std::ceil(Utils::distanceBetweenPoints(x1, y1, x2, y2));
    // A limit of -1 means any distance.
    if (maxDistance != -1 && d > maxDistance) return false;
    // Takes LINE_OF_SIGHT_STEPS samples to a tile. The start point is tested, but the last sample
    // falls one step short of the end, so the end's own cell may go untested.
    Int n = toInt(std::ceil(LINE_OF_SIGHT_STEPS * d / TILE_SIZE));
    los_checks = n;
    // Both points are the same; going on would divide by zero.
    if (n <= 0) return true;
    los_xstep = (x2 - x1) / n;
    los_ystep = (y2 - y1) / n;
    for (Int i = 0; i < n; ++i) {
        los_test_x = x1 + i * los_xstep;
        los_test_y = y1 + i * los_ystep;
        if (solid(cellOf(los_test_x), cellOf(los_test_y))) return false;
    }
    return true;
}

FloatPoint Map::raycastForPoint(Int length, Float x, Float y, Float angle) {
    Float endX = x + std::cos(angle) * length;
    Float endY = y + std::sin(angle) * length;
    // Not divided by TILE_SIZE as in canSeePoint, so the samples are a fraction of a pixel apart
    // and a long ray costs many queries.
    Int n = toInt(std::ceil(Utils::distanceBetweenPoints(x, y, endX, endY)) * LINE_OF_SIGHT_STEPS);
    los_checks = n;
    // A ray of no length tests nothing and ends where it starts.
    if (n <= 0) return FloatPoint{x, y};
    los_xstep = (endX - x) / n;
    los_ystep = (endY - y) / n;
    for (Int i = 0; i < n; ++i) {
        los_test_x = x + i * los_xstep;
        los_test_y = y + i * los_ystep;
        // The first sample inside a solid cell, so the point lies just within the wall, not in
        // front of it.
        if (solid(cellOf(los_test_x), cellOf(los_test_y))) return FloatPoint{los_test_x, los_test_y};
    }
    // Nothing was hit: the result is the last sample tested, one step short of the full length.
    return FloatPoint{x + (n - 1) * los_xstep, y + (n - 1) * los_ystep};
}
