// One frame of skeletal animation: 100 skeletons of 30 bones, each with an
// image per bone and two animations that it keeps cross-fading between,
// followed (update: placement, step, world transform) and drawn (the
// triangle lists built on a canvas). The frame budget is 0.4 ms; the frame is
// judged by its time against a fixed reference measured in the same run
// (BM_RigFrameReference, below).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "../tests/support/RigScene.h"
#include "platform/Graphics.h"

namespace {
constexpr int SKELETONS = 100;
using RigScene::BONES;

void BM_RigFrame100Skeletons(benchmark::State& state) {
    RigScene::Scene scene(SKELETONS);
    for (int i = 0; i < 60; ++i) scene.frame();
    for (auto _ : state) {
        scene.frame();
        benchmark::ClobberMemory();
    }
    std::size_t triangles = 0;
    for (const DrawCommand& command : scene.canvas->graphics.commands()) triangles += command.indices.size() / 3;
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_RigFrame100Skeletons)->Unit(benchmark::kMicrosecond);

// The fixed reference the rig frame is judged against, in the same run: the
// same kind of work in plain code that does not change with the game's. Per
// bone of 100 chains of 30, two keyed angles eased along a curve and blended
// (two animations cross-fading), the sine and cosine of the bone's world
// angle, its world transform from its parent's, and the four corners of its
// image transformed and written out with their texture coordinates. A
// shared or slower machine stretches both alike, so their ratio holds where
// the rig frame's own time does not. Never change this code: a changed
// reference changes every ratio measured against it.
void BM_RigFrameReference(benchmark::State& state) {
    struct Pose {
        double x, y, m00, m01, m10, m11;
    };
    struct Corner {
        float x, y, u, v;
    };
    std::vector<Pose> poses(BONES);
    std::vector<Corner> corners(static_cast<std::size_t>(SKELETONS) * BONES * 4);
    auto ease = [](double t) { return t * t * (3 - 2 * t); };
    double time = 0;
    for (auto _ : state) {
        time += 1.0 / 60;
        std::size_t out = 0;
        for (int skeleton = 0; skeleton < SKELETONS; ++skeleton) {
            const double phase = time + skeleton * 0.01;
            const double walk = phase - static_cast<double>(static_cast<long long>(phase));
            const double run = phase / 0.6 - static_cast<double>(static_cast<long long>(phase / 0.6));
            const double mix = ease(walk);
            double parentRotation = 0;
            for (int bone = 0; bone < BONES; ++bone) {
                const bool first = bone % 6 == 0;
                const double walkAngle = (15 + bone) * ease(walk < 0.5 ? walk * 2 : 2 - walk * 2);
                const double runAngle = (-30 - bone) * ease(run < 0.5 ? run * 2 : 2 - run * 2);
                const double local = bone * 12 + walkAngle + (runAngle - walkAngle) * mix;
                const double rotation = first ? local : parentRotation + local;
                const double radians = rotation * (3.141592653589793 / 180);
                const double c = std::cos(radians), s = std::sin(radians);
                const Pose& parent = poses[static_cast<std::size_t>(first ? 0 : bone - 1)];
                const double lx = first ? 0 : 20, ly = first ? 10.0 * bone : 0;
                Pose& pose = poses[static_cast<std::size_t>(bone)];
                pose.x = first ? 100 + skeleton : lx * parent.m00 + ly * parent.m01 + parent.x;
                pose.y = first ? 150 + ly : lx * parent.m10 + ly * parent.m11 + parent.y;
                pose.m00 = c;
                pose.m01 = -s;
                pose.m10 = s;
                pose.m11 = c;
                parentRotation = rotation;
                for (int k = 0; k < 4; ++k) {
                    const double cx = (k == 1 || k == 2) ? 34 : 10, cy = k < 2 ? -6 : 6;
                    corners[out++] = {static_cast<float>(cx * pose.m00 + cy * pose.m01 + pose.x),
                                      static_cast<float>(cx * pose.m10 + cy * pose.m11 + pose.y),
                                      (k == 1 || k == 2) ? 0.5f : 0.0f, k < 2 ? 0.0f : 0.5f};
                }
            }
        }
        benchmark::DoNotOptimize(corners.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RigFrameReference)->Unit(benchmark::kMicrosecond);

}  // namespace
