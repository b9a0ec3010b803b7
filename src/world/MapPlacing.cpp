#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>

#include "platform/Trace.h"
#include "skeletal/data/ErrorReport.h"
#include "world/GameObject.h"
#include "world/GenericGameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

bool isWater(Int column, Int row) {
    Int t = Map::getTile(Map::cellAt(column, row));
    return t == Map::TILE_WATER_FILL || t == Map::TILE_WATER;
}

// A water surface starts at the upper left end of each body of water: the
// cell is water with open space above it, and nothing of the same surface
// lies to its left (no water there, or water cut off by a solid cell above).
bool startsWaterSurface(Int c, Int r) {
    if (!isWater(c, r)) return false;
    if (Map::solid(c, r - 1)) return false;
    if (r != 0 && isWater(c, r - 1)) return false;
    return c == 0 || !isWater(c - 1, r) || Map::solid(c - 1, r - 1);
}

// The key of a column and row in objectsByCell.
std::uint64_t cellKey(Int column, Int row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
}

using ObjectsByCell = std::unordered_map<std::uint64_t, Sprites::Ptr>;

// The objects of the table by the column and row they stand in: for each,
// the last object in slot order standing there, as a scan of the whole table
// would find it. Built once for all the links of a level, so a link costs a
// look-up instead of a scan of the table.
ObjectsByCell objectsByCell() {
    ObjectsByCell objects;
    for (const auto& object : Sprites::sprite) {
        if (object) objects[cellKey(object->c, object->r)] = object;
    }
    return objects;
}

// The last object in the table standing in the cell, or null.
Sprites::Ptr objectInCell(const ObjectsByCell& objects, Int cell) {
    auto found = objects.find(cellKey(Map::getColumnFromCell(cell), Map::getRowFromCell(cell)));
    return found == objects.end() ? nullptr : found->second;
}

// A link target that will not exist once linking is done: a class-name
// placeholder that creates nothing.
bool vanishes(const Sprites::Ptr& object) {
    auto generic = std::dynamic_pointer_cast<GenericGameObject>(object);
    return generic && !generic->createsObject();
}

// True when every slot holds an important object: a placed object (always
// important) would be refused.
bool tableFull() {
    if (Sprites::sprite.size() < static_cast<std::size_t>(Sprites::MAX_SPRITES)) return false;
    for (const auto& object : Sprites::sprite) {
        if (!object || !object->important) return false;
    }
    return true;
}

std::string cellName(Int c, Int r) {
    return "column " + std::to_string(c) + ", row " + std::to_string(r);
}

// Runs one step of one placed object (its start, or its reaction to the
// links). An error it raises (a skeleton, atlas, animation or skin that cannot
// be found, say) leaves the object out of the level with one trace instead of
// ending the program: the rest of the level goes on.
template <class Step>
bool runOrLeaveOut(const Sprites::Ptr& object, Int c, Int r, Step step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        TRACE("Map.placeSprites: the object of type " + std::to_string(object->type) + " at " +
              cellName(c, r) + " is left out: " + ErrorReport::fullMessage(error));
        const Int slot = object->index;
        if (slot >= 0 && slot < Sprites::MAX_SPRITES &&
            Sprites::sprite[static_cast<std::size_t>(slot)] == object) {
            Sprites::clear(slot);
        }
        return false;
    }
}

}  // namespace

void Map::placeSprites() {
    TRACE("Map.placeSprites()");
    Sprites::solidSprites.clear();
    const bool waterPlaced = !isWorldMap();
    const bool town = inTown != 0;

    // Once the table is full of placed objects nothing frees a slot while
    // placing runs: the rest are counted, not made, and traced once.
    bool full = false;
    long long refused = 0;
    for (Int c = 0; c < columns; ++c) {
        for (Int r = 0; r < rows; ++r) {
            if (waterPlaced && startsWaterSurface(c, r)) {
                if (full || (full = tableFull())) {
                    ++refused;
                } else {
                    auto water = Sprites::add(Sprites::getGameObjectByType(Sprites::WATER), true, false,
                                              c * 80.0 + 40, (r + 1) * 80.0, 0);
                    if (water) runOrLeaveOut(water, c, r, [&] { water->start(); });
                }
            }
            const Int cell = getCell(c, r);
            const Int type = getSprite(cellAt(c, r));
            if (type == 0) continue;
            if (full || (full = tableFull())) {
                ++refused;
                continue;
            }
            auto object = Sprites::getGameObjectByType(type);
            if (!object) continue;  // the factory has traced the id
            const Float x = c * 80.0 + 40;
            const Float y = town ? 0 : (r + 1) * 80.0;
            const Float z = town ? (r + 1) * 80.0 : 0;
            if (!Sprites::add(object, true, false, x, y, z)) continue;
            auto stored = spriteProperties.find(cell);
            if (stored != spriteProperties.end() && stored->second) object->properties = stored->second;
            if (!runOrLeaveOut(object, c, r, [&] { object->start(); })) continue;
            const auto& last = Sprites::prevSprite;
            if (last && last->solid) {
                Sprites::solidSprites.push_back(last);
                Sprites::numSolidSprites = static_cast<Int>(Sprites::solidSprites.size());
            }
        }
    }
    if (refused > 0) {
        TRACE("Map.placeSprites: the object table is full; " + std::to_string(refused) +
              " placed objects and water surfaces left out");
    }

    // Linking changes no object's cell, so one index serves every link.
    const ObjectsByCell objects = objectsByCell();
    for (const auto& [source, targets] : spriteLinkages) {
        auto from = objectInCell(objects, source);
        if (!from) continue;
        for (Int target : targets) {
            auto to = objectInCell(objects, target);
            if (!to || vanishes(to)) continue;
            from->linkages.push_back(to);
        }
    }

    // Objects added during this pass (by a class-name placeholder) are
    // visited too when they land in a later slot.
    for (Int i = 0; i < Sprites::MAX_SPRITES; ++i) {
        auto object = Sprites::sprite[static_cast<std::size_t>(i)];
        if (object) runOrLeaveOut(object, object->c, object->r, [&] { object->gotLinkages(); });
    }
}
