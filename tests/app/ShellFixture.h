#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppWindow.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "ui/Transition.h"
#include "world/Map.h"

// A window whose state the test sets and whose exits it records.
class FakeWindow : public AppWindow {
public:
    bool fullscreen = false;
    IntRect window{0, 0, 1920, 1080};
    IntRect display{0, 0, 1920, 1080};
    std::vector<int> exits;

    bool isFullscreen() override { return fullscreen; }
    void setFullscreen(bool value) override { fullscreen = value; }
    IntRect windowSize() override { return window; }
    IntRect displayBounds() override { return display; }
    void exit(int status) override { exits.push_back(status); }
};

// What the recording screens did, in order: "A.new", "A.start", "A.update",
// "A.draw", "A.clear", and whatever the test appends.
inline std::vector<std::string>& shellLog() {
    static std::vector<std::string> log;
    return log;
}

// A screen that records its life into shellLog() under its name, and draws
// one red rectangle on the world canvas.
template <char Name>
class RecordingScreen : public App {
public:
    static inline bool startsPrerendering = false;

    RecordingScreen() { note("new"); }
    void start() override {
        note("start");
        if (startsPrerendering) {
            Tilesheets::createTileSheets({}, [] { shellLog().push_back("prerender.done"); }, 0);
        }
    }
    void update() override { note("update"); }
    void clear() override { note("clear"); }
    void draw() override {
        // The canvases have been cleared before the screen draws.
        note(Main::CANVAS->graphics.commands().empty() && Main::HUD_CANVAS->graphics.commands().empty()
                 ? "draw"
                 : "draw-on-dirty-canvas");
        Main::CANVAS->graphics.fillRect(0, 0, 10, 10, 0xFF0000);
    }

private:
    static void note(const char* what) { shellLog().push_back(std::string(1, Name) + "." + what); }
};

// Puts the shell's process-wide state back to how start-up finds it, on a
// fresh stage and a fake window.
class ShellFixture : public ::testing::Test {
protected:
    std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();

    void SetUp() override {
        AppWindow::install(window);
        Main::stageRef = std::make_shared<DisplayObject>();
        Main::_instance = nullptr;
        Main::app = nullptr;
        Main::appMask = nullptr;
        Main::ticks = 0;
        Main::appScale = 1.0;
        for (const auto& layer : {Main::PARENT, Main::CANVAS, Main::HUD_CANVAS}) {
            if (DisplayObject* parent = layer->parent()) parent->removeChild(layer);
            layer->graphics.clear();
            layer->x = layer->y = 0;
            layer->scaleX = layer->scaleY = 1;
        }
        Transition::dir = Transition::NONE;
        Transition::progress = 0;
        Transition::nextApp = nullptr;
        Tilesheets::prerendering = false;
        Tilesheets::prerenderingPosition = 0;
        Tilesheets::toPreRender.clear();
        Tilesheets::prerenderCallBack = nullptr;
        Tilesheets::bg = nullptr;
        Tilesheets::bmp = nullptr;
        Map::place = -1;
        // The start-up builds the packs and the menu fonts from the shipped assets.
        Assets::init();
        RecordingScreen<'A'>::startsPrerendering = false;
        RecordingScreen<'B'>::startsPrerendering = false;
        shellLog().clear();
    }

    void TearDown() override {
        Files::setRefusalListener(nullptr);
        Main::app = nullptr;
        Main::_instance = nullptr;
        Transition::nextApp = nullptr;
        Tilesheets::prerenderCallBack = nullptr;
        AppWindow::install(nullptr);
    }
};
