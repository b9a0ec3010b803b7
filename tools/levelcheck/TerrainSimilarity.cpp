#include "levelcheck/TerrainSimilarity.h"

#include <algorithm>
#include <set>

#include "effects/Water.h"
#include "levelcheck/LevelView.h"
#include "world/Map.h"

namespace {

using Ground = TerrainSimilarity::Ground;
using Terrain = TerrainSimilarity::Terrain;

// The class of the cell Map holds at a column and row.
Ground groundAt(Int column, Int row) {
    const Int tile = Map::getTile(Map::cellAt(column, row));
    if (tile == Map::TILE_LEDGE) return Ground::LEDGE;
    if (Map::deadlyTile(column, row)) return Ground::DEADLY;
    if (Map::waterTile(column, row) || tile == Water::TILE_SURFACE) return Ground::WATER;
    return Map::solid(column, row) ? Ground::SOLID : Ground::AIR;
}

// Adds to a row of second differences the overlap, at every column shift s,
// of a run [a0, a1] of one map with a run [b0, b1] of the other (cell c on
// cell c + s): zero up to s = b0 - a1 - 1, rising by one a column to the
// shorter run's length, level, then falling to zero at s = b1 - a0 + 1. Its
// second difference is four single steps. `offset` is the index of shift 0.
void addOverlap(std::vector<Int>& row, Int offset, Int a0, Int a1, Int b0, Int b1) {
    const Int start = b0 - a1 - 1 + offset + 1;
    const Int la = a1 - a0 + 1, lb = b1 - b0 + 1;
    row[static_cast<std::size_t>(start)] += 1;
    row[static_cast<std::size_t>(start + la)] -= 1;
    row[static_cast<std::size_t>(start + lb)] -= 1;
    row[static_cast<std::size_t>(start + la + lb)] += 1;
}

}  // namespace

Terrain TerrainSimilarity::of(Int columns, Int rows, const std::vector<Ground>& cells) {
    Terrain terrain;
    terrain.columns = std::max<Int>(columns, 0);
    terrain.rows = std::max<Int>(rows, 0);
    if (cells.size() < static_cast<std::size_t>(terrain.columns) * static_cast<std::size_t>(terrain.rows)) {
        terrain.columns = terrain.rows = 0;
        return terrain;
    }
    auto at = [&](Int c, Int r) {
        return cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(c)];
    };
    // Outside the grid counts as the cell's own class: a floor that runs into
    // the map's edge has no face there.
    auto other = [&](Ground here, Int c, Int r) {
        return c >= 0 && c < columns && r >= 0 && r < rows && at(c, r) != here;
    };
    for (Int r = 0; r < terrain.rows; ++r) {
        Terrain::Run run;
        run.label = -1;
        for (Int c = 0; c <= terrain.columns; ++c) {
            Int label = -1;
            if (c < terrain.columns && at(c, r) != Ground::AIR) {
                const Ground here = at(c, r);
                const Int sides = (other(here, c, r - 1) ? 1 : 0) | (other(here, c, r + 1) ? 2 : 0) |
                                  (other(here, c - 1, r) ? 4 : 0) | (other(here, c + 1, r) ? 8 : 0);
                if (sides != 0) label = static_cast<Int>(here) * 16 + sides;
            }
            if (label == run.label && label >= 0) {
                run.last = c;
                continue;
            }
            if (run.label >= 0) {
                terrain.edgeCells += run.last - run.first + 1;
                terrain.runs.push_back(run);
            }
            run = {label, r, c, c};
        }
    }
    std::stable_sort(terrain.runs.begin(), terrain.runs.end(),
                     [](const Terrain::Run& x, const Terrain::Run& y) { return x.label < y.label; });
    return terrain;
}

Terrain TerrainSimilarity::of(const LevelView& view) {
    std::set<Int> every;
    for (Int i = 0; i < static_cast<Int>(view.things.size()); ++i) every.insert(i);
    // With every object opened, a door's or a block's cell is the air or the
    // water it stands in.
    view.install(every);
    std::vector<Ground> cells;
    cells.reserve(static_cast<std::size_t>(view.columns) * static_cast<std::size_t>(view.rows));
    for (Int r = 0; r < view.rows; ++r) {
        for (Int c = 0; c < view.columns; ++c) cells.push_back(groundAt(c, r));
    }
    return of(view.columns, view.rows, cells);
}

Terrain TerrainSimilarity::of(const std::vector<std::string>& grid) {
    const Int rows = static_cast<Int>(grid.size());
    Int columns = 0;
    for (const auto& line : grid) columns = std::max(columns, static_cast<Int>(line.size()));
    std::vector<Ground> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                              Ground::AIR);
    for (Int r = 0; r < rows; ++r) {
        const std::string& line = grid[static_cast<std::size_t>(r)];
        for (Int c = 0; c < static_cast<Int>(line.size()); ++c) {
            Ground ground = Ground::AIR;
            switch (line[static_cast<std::size_t>(c)]) {
                case '#':
                    ground = Ground::SOLID;
                    break;
                case '=':
                    ground = Ground::LEDGE;
                    break;
                case '^':
                    ground = Ground::DEADLY;
                    break;
                case '~':
                    ground = Ground::WATER;
                    break;
                default:
                    break;
            }
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(c)] = ground;
        }
    }
    return of(columns, rows, cells);
}

Float TerrainSimilarity::between(const Terrain& a, const Terrain& b) {
    if (a.edgeCells + b.edgeCells == 0) return a.columns == b.columns && a.rows == b.rows ? 1.0 : 0.0;
    if (a.edgeCells == 0 || b.edgeCells == 0) return 0.0;
    // Shared cells at every shift: a row of shifts by columns for every
    // shift by rows (row r of a on row r + dy of b). Each pair of runs of a
    // label on the two maps adds its overlap to its row as second
    // differences, so the cost goes with the runs, not the cells; two sums
    // along each row then give the shared cells at each column shift.
    const Int width = a.columns + b.columns + 2;
    const Int offset = a.columns;
    const Int heights = a.rows + b.rows - 1;
    std::vector<std::vector<Int>> shifts(static_cast<std::size_t>(heights));
    std::size_t i = 0, j = 0;
    while (i < a.runs.size() && j < b.runs.size()) {
        const Int label = a.runs[i].label;
        if (b.runs[j].label < label) {
            ++j;
            continue;
        }
        std::size_t iEnd = i, jEnd = j;
        while (iEnd < a.runs.size() && a.runs[iEnd].label == label) ++iEnd;
        while (jEnd < b.runs.size() && b.runs[jEnd].label == label) ++jEnd;
        for (std::size_t x = i; x < iEnd; ++x) {
            const auto& ra = a.runs[x];
            for (std::size_t y = j; y < jEnd; ++y) {
                const auto& rb = b.runs[y];
                auto& row = shifts[static_cast<std::size_t>(rb.row - ra.row + a.rows - 1)];
                if (row.empty()) row.assign(static_cast<std::size_t>(width) + 1, 0);
                addOverlap(row, offset, ra.first, ra.last, rb.first, rb.last);
            }
        }
        i = iEnd;
        j = jEnd;
    }
    Int best = 0;
    for (const auto& row : shifts) {
        Int slope = 0, shared = 0;
        for (Int step : row) {
            slope += step;
            shared += slope;
            best = std::max(best, shared);
        }
    }
    return 2.0 * best / (a.edgeCells + b.edgeCells);
}
