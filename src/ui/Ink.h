#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

// One ink splat over the screen after an ink hit: it appears at a random
// place of the stage after a short random delay, swells with a little
// overshoot, stays for about five seconds and fades. The splats are stage
// decorations (they do not follow the camera); the backgrounds' overlay
// drawing draws those whose delay has run out, beneath the HUDs.
class Ink {
    // Only `add` makes splats, so every splat there is lives in `inks`.
    struct Key {
        explicit Key() = default;
    };

public:
    // The live splats, in creation order; they outlive a level screen and
    // only `clear` (a restart in place) empties the list.
    static std::vector<std::shared_ptr<Ink>> inks;

    // A splat with its random values, drawn in the order x, y, rotation,
    // timer, delay; made through `add`.
    explicit Ink(Key);

    // Makes a splat and appends it to `inks`: what an ink hit calls, twelve
    // times in a row.
    static std::shared_ptr<Ink> add();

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
    // Frames before the splat shows: a delay d waits d - 1 steps.
    Int delay = 0;

    // One step of this splat: wait, then grow and stay, then fade over
    // exactly 100 steps.
    void updateInk();

    // One step of every splat, dropping the faded ones; called by the level
    // screen once per level step while not paused.
    static void update();
    // Drops every splat; called when the level restarts in place.
    static void clear();
};
