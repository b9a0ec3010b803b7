// One frame of skeletal animation: 100 skeletons of 30 bones, each with an
// image per bone and two animations that it keeps cross-fading between,
// followed (update: placement, step, world transform) and drawn (the
// triangle lists built on a canvas). The frame budget is 0.4 ms; the frame is
// judged by its time against a fixed reference measured in the same run
// (BM_RigFrameReference, below).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/PngWriter.h"
#include "../tests/support/TempFolder.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"

namespace {
constexpr int SKELETONS = 100;
constexpr int BONES = 30;
const std::string PREFIX = "art/sprites/animated/";

// Five limbs of six bones under the root (root + 29 bones), one slot and
// one 16 by 16 image per bone, and the animations "walk" and "run" that turn
// every bone with curved keys and move the limbs' first bones.
std::string skeletonJson() {
    std::ostringstream bones, slots, attachments, walk, run;
    bones << "{\"name\": \"root\"}";
    const char* curve = "\"curve\": [0.25, 0, 0.75, 1]";
    auto rotate = [&](std::ostringstream& out, double amount, double duration) {
        out << "\"rotate\": [{\"time\": 0, \"angle\": 0, " << curve << "}, {\"time\": " << duration / 2
            << ", \"angle\": " << amount << ", " << curve << "}, {\"time\": " << duration << ", \"angle\": 0}]";
    };
    for (int i = 1; i < BONES; ++i) {
        bool first = (i - 1) % 6 == 0;
        const char* separator = i == 1 ? "" : ", ";
        bones << ", {\"name\": \"b" << i << "\", \"parent\": \"";
        if (first) bones << "root";
        else bones << "b" << i - 1;
        bones << "\", \"x\": " << (first ? 0 : 20) << ", \"y\": " << (first ? 10 * i : 0)
              << ", \"rotation\": " << i * 12 << "}";
        slots << separator << "{\"name\": \"b" << i << "\", \"bone\": \"b" << i << "\", \"attachment\": \"part\"}";
        attachments << separator << "\"b" << i << "\": {\"part\": {\"x\": 10, \"width\": 24, \"height\": 12}}";
        const char* translate = first ? ", \"translate\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 0.5, "
                                        "\"x\": 5, \"y\": 8}, {\"time\": 1, \"x\": 0, \"y\": 0}]"
                                      : "";
        walk << separator << "\"b" << i << "\": {";
        rotate(walk, 15 + i, 1.0);
        walk << translate << "}";
        run << separator << "\"b" << i << "\": {";
        rotate(run, -30 - i, 0.6);
        run << translate << "}";
    }
    std::ostringstream json;
    json << "{\"skeleton\": {\"width\": 200, \"height\": 300}, \"bones\": [" << bones.str() << "], \"slots\": ["
         << slots.str() << "], \"skins\": {\"default\": {" << attachments.str()
         << "}}, \"animations\": {\"walk\": {\"bones\": {" << walk.str() << "}}, \"run\": {\"bones\": {"
         << run.str() << "}}}}";
    return json.str();
}

class Scene {
public:
    Scene() {
        Trace::setSink([](const std::string&) {});
        testpng::solid(folder.path() + "bench.png", 32, 32, 0xFF8040C0);
        folder.writeText("bench.atlas",
                         "bench.png\nsize: 32,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                         "part\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n"
                         "  index: -1\n");
        folder.writeText("bench.json", skeletonJson());
        Assets::setEntries({{PREFIX + "bench.png", folder.path() + "bench.png", Assets::Kind::Image},
                            {PREFIX + "bench.atlas", folder.path() + "bench.atlas", Assets::Kind::Text},
                            {PREFIX + "bench.json", folder.path() + "bench.json", Assets::Kind::Text}});
        for (int i = 0; i < SKELETONS; ++i) {
            auto owner = std::make_shared<GameObject>();
            owner->x = 100 + (i % 10) * 170;
            owner->y = 150 + (i / 10) * 90;
            owner->facing = i % 2 == 0 ? 1 : -1;
            owner->rig = std::make_shared<Rig>("bench", owner, 1.0, "walk", canvas);
            owner->rig->setMix({{"walk", "run", 0.5}, {"run", "walk", 0.5}}, "walk");
            owners.push_back(owner);
        }
    }
    ~Scene() {
        for (const auto& owner : owners) owner->rig->clear(true);
        Trace::setSink(nullptr);
    }

    // One frame: every skeleton switches animation every 20 frames (so it is
    // always in a 30-frame cross-fade), follows its owner and steps; then the
    // canvas is cleared and every skeleton drawn.
    void frame() {
        bool toRun = (tick / 20) % 2 == 0;
        bool switchNow = tick % 20 == 0;
        ++tick;
        for (const auto& owner : owners) {
            if (switchNow) owner->rig->anim(toRun ? "run" : "walk", true);
            owner->rig->update();
        }
        canvas->graphics.clear();
        for (const auto& owner : owners) owner->rig->draw();
    }

    TempFolder folder;
    std::shared_ptr<DisplayObject> canvas = std::make_shared<DisplayObject>();
    std::vector<std::shared_ptr<GameObject>> owners;
    int tick = 0;
};

void BM_RigFrame100Skeletons(benchmark::State& state) {
    Scene scene;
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
