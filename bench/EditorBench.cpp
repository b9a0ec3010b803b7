// The level editor: one frame (update and the draw lists) on a 200 by 200
// map with 2,000 placed objects and 500 links, camera in the middle of the
// busiest part, budget 4 ms; and the path-table export of 60 linked path
// nodes (3,540 route searches), budget 200 ms, with a lattice of 60 nodes as
// the search's worst case beside it.
#include <benchmark/benchmark.h>

#include "BenchProgram.h"
#include "app/Controls.h"
#include "app/Main.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "ui/Menu.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// The editor's statics as on entry, over the packs of the forest place.
bool setUp() {
    if (!BenchProgram::start()) return false;
    Map::place = 0;
    for (Int type : {Tilesheets::GAME, Tilesheets::MENU, Tilesheets::SCENERY, Tilesheets::ENDOFLEVEL})
        Tilesheets::createTileSheet(type, 0);
    Menu::init(true);
    return true;
}

void BM_EditorFrame(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no assets");
        return;
    }
    Map::init(200, 200);
    for (Int c = 0; c < 200; ++c)
        for (Int r = 150; r < 200; ++r) Map::updateCell(Map::getCell(c, r), 0, 26);
    // Objects of the palette's kinds and scenery, 2,000 of them over the
    // upper part, each with its properties; every fourth links to the next.
    const Int kinds[] = {5, 9, 12, 24, 91, 100, 101, 102, 14, 22};
    std::vector<Int> cells;
    for (Int i = 0; i < 2000; ++i) {
        const Int column = i % 200;
        const Int row = 100 + (i / 200) * 4;
        Editor::paint(column, row, 1, kinds[i % 10]);
        cells.push_back(Map::getCell(column, row));
    }
    for (Int i = 0; i < 500; ++i) Map::spriteLinkages[cells[4 * i]] = {cells[4 * i + 1]};
    Editor::loadSprites();
    Editor::addButtons();
    Editor::addPalettes();
    Editor editor;
    Map::cameraLeft = 6000;
    Map::cameraTop = 9000;
    Controls::mouseX = 900;
    Controls::mouseY = 500;
    for (int i = 0; i < 60; ++i) editor.update();  // the palettes slide in
    for (auto _ : state) {
        editor.update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        editor.draw();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(Map::spriteProperties.size());
    Menu::reset();
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond);

// 60 path nodes placed as a level places them: along a row of platforms,
// each linked both ways to the next, with a shortcut every tenth node.
void BM_EditorPathExport(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no assets");
        return;
    }
    Map::init(200, 20);
    auto at = [](Int i) { return Map::getCell(2 + 3 * i, 5 + (i % 3)); };
    for (Int i = 0; i < 60; ++i) Editor::paint(2 + 3 * i, 5 + (i % 3), 1, Sprites::PATH_NODE);
    for (Int i = 0; i < 60; ++i) {
        auto& links = Map::spriteLinkages[at(i)];
        if (i > 0) links.push_back(at(i - 1));
        if (i < 59) links.push_back(at(i + 1));
        if (i % 10 == 0 && i + 5 < 60) links.push_back(at(i + 5));
    }
    for (auto _ : state) {
        Editor::savePaths();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditorPathExport)->Unit(benchmark::kMillisecond);

// The worst case for the route search: a 10 by 6 lattice of nodes linked
// both ways, with many equally short routes between most pairs.
void BM_EditorPathExportLattice(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no assets");
        return;
    }
    Map::init(40, 20);
    auto at = [](Int i, Int j) { return Map::getCell(2 + 3 * i, 2 + 3 * j); };
    for (Int i = 0; i < 10; ++i)
        for (Int j = 0; j < 6; ++j) Editor::paint(2 + 3 * i, 2 + 3 * j, 1, Sprites::PATH_NODE);
    for (Int i = 0; i < 10; ++i) {
        for (Int j = 0; j < 6; ++j) {
            auto& links = Map::spriteLinkages[at(i, j)];
            if (i > 0) links.push_back(at(i - 1, j));
            if (i < 9) links.push_back(at(i + 1, j));
            if (j > 0) links.push_back(at(i, j - 1));
            if (j < 5) links.push_back(at(i, j + 1));
        }
    }
    for (auto _ : state) {
        Editor::savePaths();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditorPathExportLattice)->Unit(benchmark::kMillisecond);

}  // namespace
