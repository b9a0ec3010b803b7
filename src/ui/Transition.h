#pragma once

#include <functional>
#include <memory>

#include "platform/Numbers.h"

class App;

// Switches the current screen behind a strip that fades in over the stage,
// swaps the screen while the stage is covered, and fades out again. Statics
// only; runs inside the frame driver, one step per frame.
class Transition {
public:
    // A screen class: makes a fresh screen with no arguments.
    using ScreenFactory = std::function<std::shared_ptr<App>()>;

    static constexpr Int IN = 1;
    static constexpr Int NONE = 0;
    static constexpr Int OUT = -1;

    static Int dir;
    static Float progress;
    static ScreenFactory nextApp;
    static Int IMAGE_FLASH_STRIP;

    // The class reference of a screen: Transition::start(Transition::screen<Title>()).
    template <class T>
    static ScreenFactory screen() {
        return [] { return std::make_shared<T>(); };
    }

    // Requests a change of screen; dropped while a transition runs.
    static void start(ScreenFactory next, Int direction = IN);
    // One step; from the frame driver, once per frame while dir is not NONE.
    static void update();
    // Draws the strip on the HUD canvas; after the screen's draw, while dir is
    // not NONE.
    static void draw();
};
