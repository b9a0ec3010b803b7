#pragma once

#include <memory>

#include "world/GameObject.h"

// The one blast of every exploding thing: hit-stop, flash and shake, one
// knock-back hit box, the explosion sound and particles; then 25 updates of
// its own frames.
class Explosion : public GameObject {
public:
    explicit Explosion(Int team, Int size = 240, Int damage = 24, bool giveXP = false,
                       bool checkForReflectExplosion = false);

    Int size = 240;
    bool giveXP = false;
    bool checkForReflectExplosion = false;
    // False for a blast among many (a boss's volley of bombs): it flashes
    // white over itself alone, as a string of full-screen flashes would wash
    // the whole screen out.
    bool flashesScreen = true;

    void init() override;
    void start() override;
    void update() override;
    // The hit box's kill callback.
    virtual void kill(const std::shared_ptr<GameObject>& target);

private:
    std::shared_ptr<GameObject> throwDebris(const char* image, Float fade, Float top, Int lift);
};
