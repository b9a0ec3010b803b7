// The whole CPU cost of one frame of the level screen: its update (camera,
// object table, ambient spawns, effects, overlays, countdowns), its draw
// lists, and the walk of the display tree into vertex and index arrays
// through a render backend that records instead of drawing. Two scenes:
// the busiest map of the object showcase (Demo) with its real objects, and a
// generated level of 200 by 50 cells holding 2,000 placed objects of every
// kind. Each benchmark reads the asset manifest and builds its texture
// packs itself, so it runs alone as well as after the others. The budget
// of the stress level is 1 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "../tests/support/BusyLevel.h"
#include "BenchProgram.h"
#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/RenderBackend.h"
#include "platform/Trace.h"
#include "world/GameObject.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// Keeps what a real backend would hand to the graphics card: the vertices
// and indices of every submitted command, in buffers reused from frame to
// frame.
class RecordingBackend : public RenderBackend {
public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    long long triangles = 0;

    void beginFrame() override {
        vertices.clear();
        indices.clear();
        triangles = 0;
    }
    void setClip(std::optional<IntRect>) override {}
    void submit(const DrawCommand& command, const std::vector<Vertex>& transformed) override {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), transformed.begin(), transformed.end());
        for (int index : command.indices) indices.push_back(first + index);
        triangles += static_cast<long long>(command.indices.size() / 3);
    }
    void endFrame() override {}
};

// The display tree of the program: the stage holding the document, with the
// world canvas under the zoomed parent layer and the HUD canvas above it.
class Scene {
public:
    Scene() {
        ready = BenchProgram::start();
        document->addChild(Main::PARENT);
        Main::PARENT->x = Main::STAGE_HCENTRE;
        Main::PARENT->y = Main::STAGE_VCENTRE;
        Main::PARENT->addChild(Main::CANVAS);
        Main::CANVAS->x = -Main::STAGE_HCENTRE;
        Main::CANVAS->y = -Main::STAGE_VCENTRE;
        document->addChild(Main::HUD_CANVAS);
        stage->addChild(document);
        // Every pack of the level's place is built behind the loading screen.
        Map::place = -1;
    }
    ~Scene() {
        Game::inEditor = false;
        Game::clearAll();
        Trace::setSink(nullptr);
    }

    // Runs the loading screen to its end; true when the level was built.
    bool finishLoading() {
        while (Tilesheets::prerendering) Tilesheets::preRender();
        bool placed = false;
        for (const auto& o : Sprites::sprite) placed = placed || o;
        if (!placed) return false;
        // Let the entrance bring the player out and the objects settle.
        for (int i = 0; i < 150; ++i) frame();
        return true;
    }

    // What the program does for one frame of the level screen.
    void frame() {
        game->update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game->draw();
        backend.beginFrame();
        renderDisplayTree(*stage, backend);
        backend.endFrame();
    }

    void report(benchmark::State& state) const {
        double objects = 0;
        for (const auto& o : Sprites::sprite) objects += o ? 1 : 0;
        state.counters["objects"] = objects;
        state.counters["triangles"] = static_cast<double>(backend.triangles);
    }

    bool ready = false;
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<DisplayObject> stage = std::make_shared<DisplayObject>();
    std::shared_ptr<DisplayObject> document = std::make_shared<DisplayObject>();
    RecordingBackend backend;
};

// A level's scene changes as it runs (objects die, particles come and go), so
// every run measures the same frames: the same number after the same start
// with the same random draws, whatever the run before it or the speed.
constexpr benchmark::IterationCount SCENE_FRAMES = 400;

void measure(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        scene.frame();
        benchmark::ClobberMemory();
    }
    scene.report(state);
}

// The map of the object showcase, a Demo level of five maps that places
// every kind of object the forest has, with the most placed objects.
std::string busiestShowcaseMap() {
    std::string busiest = "levels/Demo/showcase_map1.map";
    long long most = -1;
    for (Int level = 1; level <= 5; ++level) {
        const std::string name = "levels/Demo/showcase_map" + std::to_string(level) + ".map";
        const auto text = Assets::getText(name);
        if (!text) continue;
        // The cells are the fourth "/"-closed field; byte 1 of a cell is its object.
        std::size_t from = 0;
        for (int field = 0; field < 3 && from != std::string::npos; ++field) from = text->find('/', from) + 1;
        const std::size_t to = text->find('/', from);
        if (from == std::string::npos || to == std::string::npos) continue;
        long long objects = 0;
        for (std::size_t at = from; at < to;) {
            const std::size_t comma = text->find(',', at);
            if (comma == std::string::npos || comma > to) break;
            const auto cell = parseLeadingInt(text->substr(at, comma - at));
            if (cell && ((static_cast<std::uint32_t>(*cell) >> 8) & 0xFF) != 0) ++objects;
            at = comma + 1;
        }
        if (objects > most) {
            most = objects;
            busiest = name;
        }
    }
    return busiest;
}

void BM_LevelFrameShipped(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("no assets");
        return;
    }
    Game::currentArea = 1;
    Game::currentLevelSet = 1;
    Game::currentLevel = 1;
    const std::string map = busiestShowcaseMap();
    const auto text = Assets::getText(map);
    // The map's file read and its packs built, then the level screen's own
    // start as the editor's play-test runs it (a Demo level belongs to no
    // place of the game): the save, the map kept aside, the objects placed.
    if (!text || !Levels::load(-1, *text, [] { Map::backupMap(); })) {
        state.SkipWithError("the showcase map was not read");
        return;
    }
    while (Tilesheets::prerendering) Tilesheets::preRender();
    Game::inEditor = true;
    scene.game->start();
    if (!scene.finishLoading()) {
        state.SkipWithError("the showcase map was not built");
        return;
    }
    state.SetLabel(map);
    measure(state, scene);
}
BENCHMARK(BM_LevelFrameShipped)->Unit(benchmark::kMicrosecond)->Iterations(SCENE_FRAMES);

void BM_LevelFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("no assets");
        return;
    }
    Game::currentLevel = 2;
    Game::inEditor = false;
    // The level screen's start sets the camera and the letterbox before a
    // level loads; the stress level is loaded from its text, so the same is
    // done here, or the scene drawn would depend on the benchmark run before.
    Game::setCamScale(1.0, 10, 0);
    Game::letterBoxDir = 0;
    Game::letterBoxTimer = 0;
    Game::letterBoxY = 0;
    auto game = scene.game;
    Levels::load(-1, BusyLevel::text(200, 50, 2000), [game] {
        Map::backupMap();
        game->prerenderComplete();
    });
    if (!scene.finishLoading()) {
        state.SkipWithError("the stress level was not built");
        return;
    }
    measure(state, scene);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(SCENE_FRAMES);

// A level of 4 MB whose one switch holds 10^6 links to a door: reading the
// level text and placing its objects, links included, as the level screen
// does once the place's packs are ready. The budget is 1 s.
void BM_LevelLinks(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("no assets");
        return;
    }
    constexpr int COLUMNS = 30;
    constexpr int ROWS = 10;
    constexpr int LINKS = 1000000;
    const int switchCell = 4 * COLUMNS + 3;
    const int doorCell = 4 * COLUMNS + 8;
    std::string cells;
    for (int cell = 0; cell < COLUMNS * ROWS; ++cell) {
        int value = cell / COLUMNS == 5 ? 26 : 0;
        if (cell == switchCell) value = Sprites::SWITCH << 8;
        if (cell == doorCell) value = Sprites::DOOR << 8;
        cells += std::to_string(value) + ",";
    }
    std::string links = std::to_string(switchCell) + "|";
    const std::string target = std::to_string(doorCell) + ",";
    links.reserve(links.size() + target.size() * LINKS + 1);
    for (int k = 0; k < LINKS; ++k) links += target;
    links += "^";
    const std::string text = "null/" + std::to_string(COLUMNS) + "/" + std::to_string(ROWS) + "/" + cells +
                             "/0/0//" + links + "/1/0/0/0/0/";
    Game::inEditor = false;
    auto place = [] {
        Sprites::start();
        Map::placeSprites();
    };
    // The first load builds the place's packs; the measured ones find them.
    Levels::load(-1, text, place);
    while (Tilesheets::prerendering) Tilesheets::preRender();
    std::size_t linked = 0;
    for (auto _ : state) {
        Levels::load(-1, text, place);
        for (const auto& o : Sprites::sprite) {
            if (o && o->type == Sprites::SWITCH) linked = o->linkages.size();
        }
    }
    state.counters["links"] = static_cast<double>(linked);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LevelLinks)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The process's peak resident memory so far, in megabytes.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The largest grid a level file may hold (4,194,304 cells, 2,048 by 2,048),
// an object in every cell, read and placed as the level screen does once the
// place's packs are ready. The budget is 2 s and 300 MB; the memory figure
// is the process's peak, so it is exact when the benchmark runs alone.
void BM_LevelReadLargest(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("no assets");
        return;
    }
    constexpr int SIDE = 2048;
    const int kinds[] = {Sprites::COIN, Sprites::SPIKE, Sprites::ENEMY1, Sprites::SWITCH, Sprites::DOOR};
    std::string cells;
    cells.reserve(static_cast<std::size_t>(SIDE) * SIDE * 6);
    for (int cell = 0; cell < SIDE * SIDE; ++cell) cells += std::to_string((kinds[cell % 5] << 8) | 26) + ",";
    const std::string text = "null/" + std::to_string(SIDE) + "/" + std::to_string(SIDE) + "/" + cells +
                             "/0/0///1/0/0/0/0/";
    cells = std::string();
    Game::inEditor = false;
    auto place = [] {
        Sprites::start();
        Map::placeSprites();
    };
    // A small level of the same place builds its packs first (and replaces
    // the level of an earlier repetition). The memory freed goes back to the
    // system, so each repetition reads as a fresh program would.
    Levels::load(-1, "null/2/1/0,0,/0/0///1/0/0/0/0/", place);
    while (Tilesheets::prerendering) Tilesheets::preRender();
    malloc_trim(0);
    for (auto _ : state) {
        if (!Levels::load(-1, text, place)) {
            state.SkipWithError("the level was refused");
            return;
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["cells"] = static_cast<double>(Map::map.size());
}
BENCHMARK(BM_LevelReadLargest)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
