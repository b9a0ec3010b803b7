#pragma once

#include <memory>

#include "world/GameObject.h"

// A coin placed in a level: it floats and spins, can start hidden and be
// shown by a linkage, and passes a linkage trigger on to its own linked
// objects 5 frames after being switched (at once when collected sooner),
// so linked coins appear one after another.
class Coin : public GameObject {
public:
    static constexpr Int FRAMES = 24;

    Coin();

    Float bob = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;

    void start() override;
    void die() override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

    virtual void collect(const std::shared_ptr<GameObject>& player);
};
