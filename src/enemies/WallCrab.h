#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// An indestructible crab that crawls back and forth along one face of the
// solid tiles it was placed against (ceiling, floor, left or right wall),
// turning where the face ends or at a wall, and knocks back whatever it
// touches, of any team. The face is held in `rotation` (one of four exact
// constants) from start on. A blow that meets its armour clanks off it in a
// shower of sparks, so a player learns that it cannot be hurt.
class WallCrab : public GameObject {
public:
    WallCrab();

    // Crawling speed in pixels per frame: half the "Speed" property.
    Float speed = 0;
    // The knock-back direction given to victims: 1 on a wall to its left,
    // -1 on a wall to its right, 0 on floors and ceilings.
    Int direction = 0;
    // Phase of the wobble.
    Float cos = 0;

    static constexpr Float FLOOR = 0.001;
    // Sparks a clank throws.
    static constexpr Int SPARKS = 4;

    // The crabs of the level, in start order.
    static std::vector<std::shared_ptr<WallCrab>> crabs;
    // Every crab that a blow's hit box meets clanks; how many did.
    static Int clankAgainst(const GameObject& blow);

    void start() override;
    void clear() override;
    // The blow bounces off the armour: a refusing clank, sparks and a
    // flinch of the shell.
    virtual void clank();
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;

private:
    void lookAhead();
};
