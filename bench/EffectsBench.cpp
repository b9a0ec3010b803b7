// One frame of a level's effects: 2,000 live particles of every kind
// (general particles that fly, fall and bounce or fade, flip-books, flames,
// motes, leaves, raindrops and pop-up signs; each one that ends is replaced)
// and eight surfaces of the full 53-cell span, each splashed every frame.
// The update pass, the draw lists of the object layers and the waters'
// strips are measured together; the budget is 1.5 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "effects/Anim.h"
#include "effects/AtmopsphericParticle.h"
#include "effects/FlameParticle.h"
#include "effects/Leaf.h"
#include "effects/PopUpParticle.h"
#include "effects/Rain.h"
#include "effects/Water.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

constexpr Int COLUMNS = 60;
constexpr Int ROWS = 20;
constexpr int PARTICLES = 2000;
constexpr Int WATERS = 8;

// A game pack whose images are the effects' flip-books, with the real draw
// list of TexturePack.
class Pack : public TexturePack {
public:
    Pack() {
        add("white_square", 1);
        add("puff0001", 8);
        add("flameParticle0001", 17);
        add("atmosphericParticles0001", 1);
        add("leaf_particle_0001", 6);
        add("rain_0001", 5);
        add("rain_splash_0001", 25);
        add("rain_wall_splash_0001", 25);
        add("PoisonIcon", 1);
        add("WaterParticle", 1);
        tileFlags = TILE_SCALE | TILE_ROTATION | TILE_RGB | TILE_ALPHA;
    }

private:
    void add(const std::string& name, Int frames) {
        // A numbered run: "<stem>0001", "<stem>0002", ...
        const std::string stem = frames > 1 ? name.substr(0, name.size() - 4) : name;
        for (Int i = 0; i < frames; ++i) {
            std::string frameName = name;
            if (frames > 1) {
                const std::string n = std::to_string(1 + i);
                frameName = stem + std::string(4 - n.size(), '0') + n;
            }
            fileNames.push_back(frameName);
            imageData.insert(imageData.end(), {0, 0, 20, 20, 1, 1, 1});
        }
    }

public:
    Int getIndex(const std::string& name) const override {
        for (std::size_t i = 0; i < fileNames.size(); ++i)
            if (fileNames[i] == name) return static_cast<Int>(i);
        return -1;
    }
};

std::shared_ptr<GameObject> makeParticle(int n) {
    const Float spread = (n % 17) - 8;
    switch (n % 8) {
        case 0: return std::make_shared<Anim>(Anim::Params{.image = "white_square", .vx = spread, .vy = -1});
        case 1:
            return std::make_shared<Anim>(Anim::Params{
                .image = "white_square", .fade = 0.01, .weight = 0.5, .vx = spread, .vy = -8, .alignment = 48});
        case 2: return std::make_shared<Anim>(Anim::Params{.image = "puff0001", .frames = 8, .frameRate = 3});
        case 3: return std::make_shared<FlameParticle>(n % 16 == 3, n % 16 == 3 ? -1.2 : -1);
        case 4: return std::make_shared<AtmopsphericParticle>();
        case 5: return std::make_shared<Leaf>();
        case 6: return std::make_shared<Rain>();
        default:
            return std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "PoisonIcon", .timer = 120});
    }
}

// Every filled slot but the waters' holds a particle.
int liveParticles() {
    int n = 0;
    for (const auto& o : Sprites::sprite)
        if (o) ++n;
    return n - static_cast<int>(Water::waters.size());
}

struct Scene {
    std::shared_ptr<Pack> pack = std::make_shared<Pack>();
    std::shared_ptr<DisplayObject> canvas = std::make_shared<DisplayObject>();
    int made = 0;

    Scene() {
        Trace::setSink([](const std::string&) {});
        Random::seed(7);
        Tilesheets::game = pack;
        Main::CANVAS = canvas;
        Map::place = 1;
        Map::init(COLUMNS, ROWS);
        Map::inTown = 0;
        Map::TILE_WATER = 90;
        Map::cameraLeft = 0;
        Map::cameraTop = 0;
        for (Int c = 0; c < COLUMNS; ++c) Map::updateCell(Map::getCell(c, ROWS - 1), 0, 1);  // the floor
        Sprites::start();
        // Eight surfaces of the full span: nothing solid within 26 cells.
        for (Int k = 0; k < WATERS; ++k) {
            const Int row = 2 + 2 * k;
            for (Int c = 0; c < COLUMNS; ++c) Map::updateCell(Map::getCell(c, row), 0, 90);
            auto water = Sprites::add(std::make_shared<Water>(), true, false, 30 * 80 + 40, (row + 1) * 80.0, 0);
            water->start();
        }
        topUp();
    }
    ~Scene() {
        Sprites::clearAll();
        Tilesheets::game = nullptr;
        Main::CANVAS = nullptr;
        Trace::setSink(nullptr);
    }

    // Replaces the particles that ended, spread over the view.
    void topUp() {
        for (int live = liveParticles(); live < PARTICLES; ++live, ++made) {
            const Float x = 100 + (made * 37) % 4400;
            const Float y = 100 + (made * 53) % 1300;
            Sprites::add(makeParticle(made), false, true, x, y, 0);
        }
    }

    void frame() {
        Int spring = 0;
        for (const auto& water : Water::waters) {
            water->Splash(1 + (made + 13 * spring++) % 200, false, 6);
        }
        Sprites::update();
        topUp();
        canvas->graphics.clear();
        for (Int layer = -1; layer <= 10; ++layer) Sprites::draw(layer);
        for (const auto& water : Water::waters) water->draw();
        pack->clearTileData();
    }
};

void BM_EffectsFrame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 60; ++i) scene.frame();
    for (auto _ : state) {
        scene.frame();
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = liveParticles();
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
