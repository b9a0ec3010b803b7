#pragma once

#include "world/GameObject.h"

// A small purple blob that hops toward an opponent, sticks to the first one
// it touches and hurts it by 0.5 every 30 frames until it is knocked off.
// Placed hidden ("visible[b]" not "true"), it waits for a trigger and then
// drops from its place. It never gives experience.
class PurpleBlob : public GameObject {
public:
    PurpleBlob();

    static constexpr Int BITE_INTERVAL = 30;

    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Float rotationSpeed = 0;
    std::shared_ptr<GameObject> victim;
    Float xOffset = 0, yOffset = 0;

    void start() override;
    // Its own rules: no hit sound, no knock-back by attack type; a survivor
    // is thrown off its victim, away from the attacker.
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    // Reveals a hidden blob; nothing otherwise.
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

    // Attaches the blob to `other`; nothing for the null object.
    void stick(const std::shared_ptr<GameObject>& other);

private:
    void smokePuff();
    void watch();
    void bite();
    void keepInsideScreenLocks();
};
