#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Numbers.h"

class LevelView;

// How alike two maps' terrain is, from 0 (nothing in common) to 1 (the same
// ground), for the level checker's similarity check: no map should be the
// ground of another with other foes on it.
//
// A map's terrain is its grid as the game builds it, each cell air, solid
// ground, a one-way ledge, a deadly tile or water. What a player meets of it
// is where those meet: its edge cells, every cell not of air with a
// neighbour of another class (outside the grid counts as the same class),
// each labelled with its class and the sides on which it meets another (a
// floor's top, a wall's face, a corner, a pit's spikes, a pool's surface).
// The rock inside a hill is left out, so two maps are not alike for having
// as much rock. Placed objects (foes, coins, platforms, doors, grapple
// points) are left out too: a map copied with its foes swapped is the same
// ground, which is what the check must find, and objects that move, open or
// break are no ground to line up.
//
// Two maps are compared at every shift of one over the other, by any number
// of columns and rows, so a map shifted on its grid, a longer or taller map,
// or a stretch copied to another place is found: at a shift, an edge cell of
// one that falls on an edge cell of the other with the same label is shared.
// The figure is the best shift's shared cells over the two maps' edge cells
// on average, 2 * shared / (edges of one + edges of the other): 1 for the
// same terrain wherever it lies on the grid, about 2/3 for a map that is the
// first half of the other. A mirrored map is not the same ground (its route
// runs the other way) and scores as any other.
class TerrainSimilarity {
public:
    enum class Ground : std::uint8_t { AIR, SOLID, LEDGE, DEADLY, WATER };

    // A map's edge cells as runs of one label along a row, sorted by label.
    struct Terrain {
        struct Run {
            Int label = 0;
            Int row = 0;
            Int first = 0;
            Int last = 0;
        };
        Int columns = 0;
        Int rows = 0;
        std::vector<Run> runs;
        Int edgeCells = 0;
    };

    // The terrain of a grid of `columns` by `rows` cells, row by row.
    static Terrain of(Int columns, Int rows, const std::vector<Ground>& cells);
    // The terrain of a map as the game builds its grid, every object's cell
    // left as its tile gives it. Uses Map as scratch (`install`).
    static Terrain of(const LevelView& view);
    // A small grid written as text for tests and notes: "#" ground, "="
    // a one-way ledge, "^" a deadly tile, "~" water, anything else air.
    static Terrain of(const std::vector<std::string>& grid);

    // The figure of two maps, 0 to 1.
    static Float between(const Terrain& a, const Terrain& b);
};
