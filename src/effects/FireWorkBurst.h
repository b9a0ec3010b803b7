#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

// The repeating burst of the end-of-level results panel: a flash at a random
// spot of the stage that throws three rings of sparks, then waits and moves.
// Plain objects in stage-centre coordinates, owned and driven by the panel.
// (The level's rocket is `Firework`; these two share a header so that no two
// file names differ only by case.)
class FireWork {
public:
    FireWork();
    virtual ~FireWork() = default;

    Float x = 0;
    Float y = 0;
    Float rotation = 0;
    Int frame = 0;
    // "firework0001" in the end-of-level pack.
    Int image = -1;
    // Updates left before the next burst; below 0 while a burst plays.
    Int delay = 0;

    virtual void update();
    virtual void draw();
    // Prepares the next burst: a wait of 30 updates and a new spot.
    virtual void randomPosition();
};

// One spark of a FireWork. Every live spark is in `fireworkparticles`; the
// results panel updates and draws them and drops those that left the stage,
// one per frame, and empties the list when it goes (as does the level
// screen's reset of the level statics).
class FireWorkParticle {
public:
    FireWorkParticle(Int speed, Float x, Float y, Float angle);
    virtual ~FireWorkParticle() = default;

    static std::vector<std::shared_ptr<FireWorkParticle>> fireworkparticles;

    Int image = -1;
    Float alpha = 1;
    Float rotation = 0;
    Float scale = 0.1;
    Float x = 0;
    Float y = 0;
    Float vx = 0;
    Float vy = 0;

    virtual void update();
    virtual void draw();
};
