#pragma once

#include <string>

#include "world/GameObject.h"

// Small rules that the objects which carry or launch bodies share (statics
// only): number properties read as floats, the spark that their anchors and
// rails shed, and the direction flag of the cell an object was placed in.
class Traversal {
public:
    // The number at the start of a text (as the editor writes "3" or "-40.5");
    // 0 when the text holds no number or a value that is not finite.
    static Float parseFloat(const std::string& text);
    // A property parsed as a float; `fallback` when the key is absent.
    static Float floatProperty(const GameObject& object, const std::string& key, Float fallback);
    // A spark particle ("BombSparkParticle", 14 frames, scaling in from 2)
    // entered into the object table at (x, y) on the owner's depth.
    static void spark(const GameObject& owner, Int layer, Float x, Float y, Float vx, Float vy);
    // A spark falling away at a random speed: vx in [-2, 2), vy in [1, 5).
    static void fallingSpark(const GameObject& owner, Int layer, Float x, Float y);
    // The direction-flag byte of the cell at the object's tile column and
    // row; 0 off the grid.
    static Int cellFlag(const GameObject& object);
};
