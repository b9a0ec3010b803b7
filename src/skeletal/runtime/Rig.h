#pragma once

#include <optional>
#include <string>

#include "platform/Geometry.h"

// The handle of one skeletal animation (stand-in: no skeleton; the calls the
// world makes do nothing).
class Rig {
public:
    // While true the owner draws its tile image instead of the skeleton.
    bool disabled = false;

    void update() {}
    void step() {}
    void draw() {}
    void clear(bool /*flag*/ = false) {}
    void anim(const std::string& /*name*/, bool /*loop*/, bool /*restart*/ = false, int /*track*/ = 0) {}
    std::string currentAnimation() const { return {}; }
    std::optional<FloatPoint> getBonePosition(const std::string& /*name*/ = "root") const { return std::nullopt; }
};
