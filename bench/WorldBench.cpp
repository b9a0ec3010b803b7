// One frame of a full level: 3,072 walking, falling, colliding objects on a
// 200 by 50 grid with solids, one-way ledges and water. The update pass and
// the draw pass (into the pack's draw list) are measured apart and together;
// the frame budget for both is 2 ms.
#include <benchmark/benchmark.h>

#include "../tests/world/WorldScenario.h"
#include "platform/Trace.h"

namespace {

std::shared_ptr<WorldScenario::Pack> setUp() {
    Trace::setSink([](const std::string&) {});
    auto pack = WorldScenario::build();
    // Let the walkers settle onto the floors before measuring.
    for (int i = 0; i < 120; ++i) Sprites::update();
    return pack;
}

void BM_WorldUpdatePass(benchmark::State& state) {
    auto pack = setUp();
    for (auto _ : state) Sprites::update();
    Sprites::clearAll();
}
BENCHMARK(BM_WorldUpdatePass)->Unit(benchmark::kMicrosecond);

void BM_WorldDrawPass(benchmark::State& state) {
    auto pack = setUp();
    for (auto _ : state) {
        WorldScenario::drawPass(*pack);
        benchmark::ClobberMemory();
    }
    Sprites::clearAll();
}
BENCHMARK(BM_WorldDrawPass)->Unit(benchmark::kMicrosecond);

// Every object drawn, as if the whole level were in view.
void BM_WorldDrawPassAllVisible(benchmark::State& state) {
    auto pack = setUp();
    for (const auto& object : Sprites::sprite)
        if (object) object->alwaysOnScreen = true;
    for (auto _ : state) {
        WorldScenario::drawPass(*pack);
        benchmark::ClobberMemory();
    }
    Sprites::clearAll();
}
BENCHMARK(BM_WorldDrawPassAllVisible)->Unit(benchmark::kMicrosecond);

void BM_WorldFrame(benchmark::State& state) {
    auto pack = setUp();
    for (auto _ : state) {
        Sprites::update();
        WorldScenario::drawPass(*pack);
    }
    Sprites::clearAll();
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
