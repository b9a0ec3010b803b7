#pragma once

#include "platform/Numbers.h"

// The static input hub (stand-in until input lands): the mouse position in
// stage coordinates and the per-frame update.
class Controls {
public:
    static Float mouseX;
    static Float mouseY;
    static void init();
    static void update();
};
