// The path finder's routes for a 6 by 5 lattice of path nodes 160 pixels
// apart, linked both ways to their neighbours: 870 searches, run in one
// frame when a level names no path-graph file. The budget is 16 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "enemies/pathFinding/Grid.h"

namespace {

Grid lattice() {
    constexpr int COLUMNS = 6, ROWS = 5;
    auto name = [](int c, int r) { return "n" + std::to_string(c) + "_" + std::to_string(r); };
    std::vector<Grid::Record> records;
    for (int c = 0; c < COLUMNS; ++c) {
        for (int r = 0; r < ROWS; ++r) {
            Grid::Record record{name(c, r), c * 160.0, r * 160.0, {}};
            if (c > 0) record.neighbours.push_back(name(c - 1, r));
            if (c + 1 < COLUMNS) record.neighbours.push_back(name(c + 1, r));
            if (r > 0) record.neighbours.push_back(name(c, r - 1));
            if (r + 1 < ROWS) record.neighbours.push_back(name(c, r + 1));
            records.push_back(record);
        }
    }
    Grid grid;
    grid.parseLinkages(records);
    return grid;
}

void BM_PathFinderLatticeRoutes(benchmark::State& state) {
    Grid grid = lattice();
    std::vector<std::string> ids;
    for (const auto& [id, node] : grid._nodes) ids.push_back(id);
    for (auto _ : state) {
        std::size_t routes = 0;
        for (const auto& from : ids)
            for (const auto& to : ids)
                if (from != to) routes += grid.findPath(from, to)._path.empty() ? 0 : 1;
        benchmark::DoNotOptimize(routes);
    }
}
BENCHMARK(BM_PathFinderLatticeRoutes)->Unit(benchmark::kMillisecond);

}  // namespace
