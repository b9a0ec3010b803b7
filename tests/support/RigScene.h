#pragma once

// A scene of skeletons: `count` skeletons of 30 bones, each with an image per
// bone and two animations ("walk", "run") that it keeps cross-fading
// between, followed (update: placement, step, world transform) and drawn
// (their quads built on one canvas). The skeleton, its atlas and its image
// are written to a folder of its own. The rig benchmark and the frame-trace
// test share it.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "PngWriter.h"
#include "TempFolder.h"
#include "world/GameObject.h"

namespace RigScene {

constexpr int BONES = 30;
const std::string PREFIX = "art/sprites/animated/";

// Five limbs of six bones under the root (root + 29 bones), one slot and
// one 16 by 16 image per bone, and the animations "walk" and "run" that turn
// every bone with curved keys and move the limbs' first bones.
inline std::string skeletonJson() {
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
    explicit Scene(int count) {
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
        for (int i = 0; i < count; ++i) {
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

}  // namespace RigScene
