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

    static void start(ScreenFactory next, Int direction = IN);
    static void update();
    static void draw();
};
