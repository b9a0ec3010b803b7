#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

// One ink splat over the screen after an ink hit (stand-in: the list, the
// fields the backgrounds draw and the per-step update and clearing the level
// screen calls; the ink effect that creates the splats replaces it).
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
    Float scaleSpeed = 0;
    // False once faded out; the next update drops the splat.
    bool active = true;
    // Frames of full opacity before the fade.
    Int timer = 290;
    // Frames left before the splat shows.
    Int delay = 0;

    // Adds one splat at a random point of the stage: rotation 0.001 to 2 pi,
    // 290 to 349 frames of full opacity, shown after 0 to 9 frames (drawn in
    // that order after the position).
    static void splat();

    // One step of this splat: wait, then grow and stay, then fade.
    void updateInk();

    // One step of every splat, dropping the faded ones; called by the level
    // screen once per level step while not paused.
    static void update();
    // Drops every splat; called when the level restarts in place.
    static void clear();
};
