#pragma once

#include <string>

#include "world/GameObject.h"

// A flame of an explosion or a bursting bomb. A thrown flame (an angle other
// than -1) flies up and falls back, and with `spawnOthers` leaves standing
// flames behind it every second update. A flame lives totalFrames + 3
// updates, its frame running from -2 to totalFrames + 1; frames outside the
// flip-book are not drawn.
class FlameParticle : public GameObject {
public:
    explicit FlameParticle(bool spawnOthers = false, Float angle = -1, const std::string& image = "flameParticle0001",
                           Int totalFrames = 17);

    bool spawnOthers = false;
    // Throw direction in radians; -1 for a flame that does not move.
    Float angle = -1;
    Float speed = 0;
    // The downward pull added to the rise; grows by 1 per update when thrown.
    Int grav = 0;
    Int totalFrames = 17;

    void init() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    Int runLength = 0;
};
