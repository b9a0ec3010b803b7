#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

// One ink splat over the screen after an ink hit (stand-in: the list and the
// fields the backgrounds draw; the ink effect replaces it).
class Ink {
public:
    // The splats on screen, in creation order.
    static std::vector<std::shared_ptr<Ink>> inks;

    // Screen position of the centre.
    Float x = 0;
    Float y = 0;
    Float alpha = 1;
    Float rotation = 0;
    Float scale = 0.01;
    // Frames left before the splat shows.
    Int delay = 0;
};
