#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levelcheck/RunnerNotes.h"
#include "platform/Numbers.h"

// A side-view map as the level checker sees it: the grid's cells as the
// level source gives them, the placed objects that matter to a route (the
// entrance and the exits, the objects that block a cell until something
// opens it, the triggers that open them, the things that carry the player,
// the hazards) with their cells, properties and links, the screen locks and
// the runner notes. Read from the level source through the level reader, so
// the grid is the one the game builds.
//
// The checker plays its moves on the real grid statics: `install` writes the
// cells into Map as the level starts, with the cells of the blocking objects
// closed except those in `opened`. Map's tile ids of water, slime and rails
// come from the place's scenery pack, built by `read`.
class LevelView {
public:
    enum class Kind {
        OTHER,
        ENTRANCE,
        EXIT,
        RUBY_EXIT,
        DOOR,
        LEVER,
        SMASHABLE,
        PAD,
        BREAK_BLOCK,
        PLATFORM,
        MOVING_PLATFORM,
        GRAPPLE,
        TRAMPOLINE,
        ZIP_LINE,
        VINE,
        SPIKE,
        HOOP,
        ENEMY,
        CONSOLE,
        BUMPER,
        FOUR_DOOR,
        COLOUR_PUZZLE,
        COLOUR_PAD,
        // A machine whose cell is a solid block while it is shown, broken
        // or not.
        SHIELD_GENERATOR,
        // A launcher that swallows a standing player who presses the
        // activate key and throws it straight up.
        TOASTER,
        // A crate that stands solid until it is touched; its fuse then
        // blows it up, killing what stands near, and it forms again.
        EXPLOSIVE_BLOCK,
        // A heavy block that rests harmless while the cell under it is
        // solid; once that opens it drops and kills what it touches, where
        // it lands, for the rest of the level.
        DEATH_BLOCK,
        // An emitter whose cell is a solid block for good; its beam, which
        // kills at a touch while it fires, is timed by the runner.
        LASER,
        // A belt that pushes whatever stands on it: nobody stands still there.
        CONVEYOR,
        // A chest, opened by a player standing at it who presses the
        // activate key: on for good once opened, and its links fired.
        CHEST,
    };

    // A placed object.
    struct Thing {
        Kind kind = Kind::OTHER;
        Int type = 0;
        Int column = 0;
        Int row = 0;
        // The direction flag of its cell.
        Int flag = 0;
        std::map<std::string, std::string> properties;
        // The things it triggers, by index, in link order.
        std::vector<Int> links;
        // Shown when the level starts (its visibility key).
        bool startsVisible = true;
        // Of a class a four-light block counts among its lights when it
        // links to it (a lever, a pad, a smashable switch, a bumper, a
        // breakable block, a hoop, a chest, a key basket, another
        // four-light block); its other links are what it opens.
        bool light = false;

        // Where the object stands when the level has placed it: the middle
        // of its cell's width, one pixel above the cell's bottom edge.
        Float x() const { return column * 80.0 + 40; }
        Float y() const { return row * 80.0 + 79; }
        // A property as a whole or decimal number, `otherwise` when missing
        // or not a number.
        Float number(const std::string& key, Float otherwise = 0) const;
    };

    std::string name;
    RunnerNotes notes;
    Int columns = 0;
    Int rows = 0;
    Int place = 0;
    // Top, bottom, left and right screen locks, -1 for none.
    Int locks[4] = {-1, -1, -1, -1};
    std::vector<Thing> things;

    // Reads a level source ("1-2/map1" and its text). Null with `error` set
    // when the source or its runner notes do not read, or the map is no
    // side view.
    static std::unique_ptr<LevelView> read(const std::string& name, const std::string& source, std::string& error);

    // Writes the cells into Map as the level starts: the blocking objects'
    // cells closed (doors that start closed, breakable blocks, shown
    // smashable switches) unless their index is in `opened`, the surface row
    // of each stretch of water marked as water from wall to wall as the
    // water surfaces do, every other cell as the source gives it. Also sets
    // the screen locks.
    void install(const std::set<Int>& opened = {}) const;

    // The row a death block comes to rest in on the grid as Map holds it
    // (the cells in `alsoOpen` taken as open too): its own row while the
    // cell under it is solid, -1 when it falls out of the map.
    Int deathBlockRest(Int index, const std::set<Int>& alsoOpen = {}) const;
    // The things of a kind, by index.
    std::vector<Int> thingsOf(Kind kind) const;
    // Indices of the things that link to `index`.
    std::vector<Int> triggersOf(Int index) const;
    // Whether a thing's cell blocks movement until something opens it.
    static bool blocks(const Thing& thing);
    // The kind's name, for messages ("door").
    static std::string kindName(Kind kind);
    // "door at 31,8"; a thing of no kind of its own by its class where the
    // messages need it ("chest at 4,9").
    std::string describe(Int index) const;

private:
    void markWaterSurfaces() const;

    // Cell values as read, before any object closes its cell.
    std::vector<Int> cells;
    // The tile ids of the place's scenery: water, slime, the first rail.
    Int waterTile = 0, slimeTile = 0;
    Int railTiles[6] = {0, 0, 0, 0, 0, 0};
    Int sceneryPalette = 1;
};
