#pragma once

#include "platform/Numbers.h"

// The static input hub (stand-in until input lands): the mouse position in
// stage coordinates and the per-frame update. Its event listener hands key
// events to the current screen and the window's resize to the letterbox fit.
class Controls {
public:
    static Float mouseX;
    static Float mouseY;
    // At start-up: registers the hub's listener for the platform's events.
    static void init();
    // Once per frame, first in the frame driver after pre-rendering.
    static void update();
};
