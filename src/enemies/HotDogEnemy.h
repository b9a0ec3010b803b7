#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

class Mine;

// A walking hot dog: waits until it is on screen, then walks toward
// -facing, turning at walls and ledges, and now and then strains and drops
// a `Mine` out of its back (at most five of its mines exist at a time).
// Hurt, it is dazed and then panics for good; a knock-back sends it through
// thrown-back and recovery into a chase. It hurts only through its mines.
class HotDogEnemy : public GameObject {
public:
    explicit HotDogEnemy(Int variant = 0);

    static constexpr Int MAX_MINES = 5;

    Int runFrame = 0;
    std::vector<Int> runCycle;
    std::vector<std::shared_ptr<Mine>> mines;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void toggleCentred(bool centred);

private:
    void ease() { vx += (target_vx - vx) / 15; }
    void fall() { vy += weight; }
    void step();
    void play(const std::string& animation);
    void dropMine();
    void lookForTarget();
};
