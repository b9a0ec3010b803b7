#pragma once

#include <string>

#include "effects/FloorMark.h"
#include "items/LitBomb.h"

// The lit breakfast bomb the pirate boss throws from its mouth: it arcs
// under gravity, spins with its speed, sparks at its fuse, bounces off
// floors and walls, floats with its fuse stopped in water, and explodes when
// the 120-frame fuse runs out or as soon as it touches a hittable object of
// another team. Players cannot strike it.
//
// So that a player sees where it will hurt before it does, it casts a shadow
// on the floor below it, and over the last frames of its fuse it flashes
// and marks the floor its blast will cover.
class BombBreakfast : public LitBomb {
public:
    static constexpr Int FUSE = 120;
    // The last frames of the fuse, in which the bomb warns of its blast.
    static constexpr Int WARN_FRAMES = 45;
    // The width of its blast (the explosion's size).
    static constexpr Float BLAST = 240;
    // How far down the floor under the bomb is looked for, in rows.
    static constexpr Int FLOOR_SEARCH_ROWS = 16;
    // The width of the "shadow" image the marks are drawn with.
    static constexpr Float SHADOW_WIDTH = FloorMark::SHADOW_WIDTH;

    BombBreakfast(Int team, const std::string& image = "bomb0001", Float vx = 0, Float vy = 0);

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // The top of the first solid cell below the bomb, or NaN when there is
    // none within FLOOR_SEARCH_ROWS rows.
    Float floorBelow() const;
    // The fuse is in its last frames (and burning: not in water).
    bool warning() const;
    void verticalCollision(Int direction) override;
    // Detonates on the first hittable object of another team it overlaps.
    virtual void collideWithEnemy();
    // Removes the bomb and leaves a 240-wide explosion of its team.
    virtual void detonate();
};
