#pragma once

#include "world/GameObject.h"

// A jellyfish head that patrols under water at 1 pixel a frame with a slow
// bob, turning at walls and at the water surface, trailing six `FishTail`
// segments. Head and tail hurt the hittable objects of another team that
// can be shoved. It cannot be hurt.
class PatrollingFish : public GameObject {
public:
    PatrollingFish();

    static constexpr Int SEGMENTS = 6;

    Float yScaleSpeed = 0, xScaleSpeed = 0;
    Float bob = 0;
    Int bobDir = 1;
    Int dir = 1;
    Float angle = 0;

    void start() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;

protected:
    explicit PatrollingFish(const std::string& image);

    // A new tentacle segment following `followed`.
    virtual std::shared_ptr<GameObject> makeSegment(const std::shared_ptr<GameObject>& followed, Int damage);
    // The shared steps of both heads.
    void springScales();
    void patrol();
    void turnToHeading();
    void hurtTouching(bool needShoved);
};
