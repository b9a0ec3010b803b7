#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"

namespace progress_bar_assets_test {

struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

Box quad(std::span<const Vertex> corners) {
    Box b;
    for (const auto& v : corners) {
        b.left = std::min(b.left, v.x), b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y), b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

// The progress bar's marker walks along the bar over the map numbers
// written on it: in every animation, at every moment, it stays above the
// bar and never covers a number.
TEST(ProgressBarAssetsTest, TheMarkerNeverCoversTheNumbersOnTheBar) {
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    auto owner = std::make_shared<GameObject>();
    std::vector<std::string> animations = {"intro"};
    for (int level = 1; level <= 5; ++level) {
        if (level >= 2) animations.push_back(std::to_string(level));
        animations.push_back(std::to_string(level) + "loop");
    }
    for (const char* skeleton : {"distanceBar", "distanceBarDiamond"}) {
        for (const auto& animation : animations) {
            auto rig = std::make_shared<Rig>(skeleton, owner, 1.0, animation, Main::HUD_CANVAS);
            rig->setPosition(960, 180);
            for (int frame = 0; frame < 90; frame += 6) {
                for (int k = 0; k < 6; ++k) rig->step();
                Main::HUD_CANVAS->graphics.clear();
                rig->draw();
                const auto& commands = Main::HUD_CANVAS->graphics.commands();
                ASSERT_FALSE(commands.empty());
                // The bar's quad, then the marker's: the slots' order.
                const auto& drawn = commands.front().vertices;
                ASSERT_GE(drawn.size(), 8u) << skeleton << " " << animation;
                const Box bar = quad(std::span<const Vertex>(drawn.data(), 4));
                const Box marker = quad(std::span<const Vertex>(drawn.data() + 4, 4));
                ASSERT_GT(bar.right - bar.left, marker.right - marker.left) << "the bar comes first";
                EXPECT_LE(marker.bottom, bar.top) << skeleton << " " << animation << " frame " << frame;
            }
            Main::HUD_CANVAS->graphics.clear();
            rig->clear(true);
        }
    }
    Trace::setSink(nullptr);
}

// The marker stands over the stop of its map: "N" walks it from stop N - 1
// to stop N, "Nloop" holds it there all along, and the five stops lie
// evenly along the bar, map 1 at its left end. (It used to sway about the
// bar's middle whatever the map.)
TEST(ProgressBarAssetsTest, TheMarkerWalksToTheStopOfItsMapAndStaysThere) {
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    auto owner = std::make_shared<GameObject>();
    for (const char* skeleton : {"distanceBar", "distanceBarDiamond"}) {
        auto rig = std::make_shared<Rig>(skeleton, owner, 1.0, "intro", Main::HUD_CANVAS);
        rig->setPosition(960, 180);
        // The marker's middle, and where stop n of the bar lies.
        Box bar;
        auto markerX = [&] {
            Main::HUD_CANVAS->graphics.clear();
            rig->draw();
            const auto& commands = Main::HUD_CANVAS->graphics.commands();
            if (commands.empty() || commands.front().vertices.size() < 8) return -1e9f;
            const auto& drawn = commands.front().vertices;
            bar = quad(std::span<const Vertex>(drawn.data(), 4));
            const Box marker = quad(std::span<const Vertex>(drawn.data() + 4, 4));
            return (marker.left + marker.right) / 2;
        };
        auto stopX = [&](int n) { return bar.left + (bar.right - bar.left) * (n - 0.5f) / 5; };
        const float near = 4;
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(std::string(skeleton) + " map " + std::to_string(level));
            if (level >= 2) {
                rig->anim(std::to_string(level), false, true);
                rig->step();
                const float setOff = markerX();
                EXPECT_NEAR(setOff, stopX(level - 1), near + 40) << "sets off from the last stop";
                for (int k = 0; k < 60; ++k) rig->step();
                const float arrived = markerX();
                EXPECT_NEAR(arrived, stopX(level), near) << "arrives at its map's stop";
            }
            rig->anim(std::to_string(level) + "loop", true, true);
            for (int frame = 0; frame < 120; frame += 5) {
                for (int k = 0; k < 5; ++k) rig->step();
                const float held = markerX();
                ASSERT_NEAR(held, stopX(level), near) << "held at the stop, frame " << frame;
            }
        }
        Main::HUD_CANVAS->graphics.clear();
        rig->clear(true);
    }
    Trace::setSink(nullptr);
}

}  // namespace progress_bar_assets_test
