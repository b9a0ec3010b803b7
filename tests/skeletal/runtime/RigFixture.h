#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Bone.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"
#include "world/Map.h"

// Skeleton files in a temporary folder, listed as the assets of the
// skeleton folder:
// - "hero": bones root > hip > hand, slots "body" (torso) and "weapon"
//   (sword; axe also in the default skin), a "gold" skin, size 99.5 by
//   150.2, the events "step" and "shout", and the animations "normal" (1 s,
//   hip turns, fires "step" at 0.02 s and "shout" at 0.5 s), "walk" (2 s),
//   "idle" (0 s) and "animation" (1 s);
// - "rootless": one bone "base", no size, the animation "normal".
// Both atlases use the page "hero.png". Traces are collected.
class RigFixture : public ::testing::Test {
protected:
    static constexpr const char* PREFIX = "art/sprites/animated/";

    void SetUp() override {
        savedYDown = Bone::yDown;
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
        Game::slowMo = 0;
        Map::cameraLeft = 0;
        Map::cameraTop = 0;
        Main::CANVAS->graphics.clear();
        testpng::solid(folder.path() + "hero.png", 64, 64, 0xFF3366CC);
        folder.writeText("hero.atlas", "hero.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                       "repeat: none\n" +
                                           region("torso", 0, 0) + region("sword", 16, 0) + region("axe", 32, 0) +
                                           region("goldTorso", 0, 16));
        folder.writeText("hero.json", R"({
"skeleton": {"width": 99.5, "height": 150.2},
"bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 10}, {"name": "hand", "parent": "hip", "x": 20}],
"slots": [{"name": "body", "bone": "hip", "attachment": "torso"}, {"name": "weapon", "bone": "hand", "attachment": "sword"}],
"skins": {
  "default": {"body": {"torso": {"width": 10, "height": 20}},
              "weapon": {"sword": {"width": 30, "height": 4}, "axe": {"width": 20, "height": 10}}},
  "gold": {"body": {"torso": {"path": "goldTorso", "width": 12, "height": 22}}}
},
"events": {"step": {}, "shout": {}},
"animations": {
  "normal": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
             "events": [{"time": 0.02, "name": "step"}, {"time": 0.5, "name": "shout"}]},
  "walk": {"bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 10, "y": 0}]}}},
  "idle": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}]}}},
  "animation": {"bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 5}]}}}
}
})");
        folder.writeText("rootless.atlas", "hero.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                           "repeat: none\n" +
                                               region("torso", 0, 0));
        folder.writeText("rootless.json", R"({
"bones": [{"name": "base"}],
"slots": [{"name": "body", "bone": "base", "attachment": "torso"}],
"skins": {"default": {"body": {"torso": {"width": 10, "height": 20}}}},
"animations": {"normal": {"bones": {"base": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 45}]}}}}
})");
        std::vector<Assets::Entry> entries;
        for (const char* file : {"hero.png", "hero.atlas", "hero.json", "rootless.atlas", "rootless.json"}) {
            std::string name = file;
            auto kind = name.ends_with(".png") ? Assets::Kind::Image : Assets::Kind::Text;
            entries.push_back({PREFIX + name, folder.path() + name, kind});
        }
        Assets::setEntries(entries);
    }

    void TearDown() override {
        Trace::setSink(nullptr);
        Assets::init();
        Main::CANVAS->graphics.clear();
        Game::slowMo = 0;
        Bone::yDown = savedYDown;
    }

    static std::string region(const std::string& name, int x, int y) {
        return name + "\n  rotate: false\n  xy: " + std::to_string(x) + ", " + std::to_string(y) +
               "\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
    }

    // Trace messages without their "file:line: " prefix.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& line : traces) {
            auto colon = line.find(": ");
            out.push_back(colon == std::string::npos ? line : line.substr(colon + 2));
        }
        return out;
    }

    TempFolder folder;
    std::vector<std::string> traces;
    bool savedYDown = false;
};
