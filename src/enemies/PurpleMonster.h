#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A large squashy blob that stays where it is placed, turns toward the
// nearest opponent and, while one is within 400 pixels sideways, throws
// `PurpleBlob`s at it, at most five alive at a time. It cannot be knocked
// back; when it dies it fires its linkages.
class PurpleMonster : public GameObject {
public:
    PurpleMonster();

    static constexpr Int MAX_CHILDREN = 5;

    Float xScaleSpeed = 0, yScaleSpeed = 0;
    Float spring = 0.1;
    Float scaleFriction = 0.9;
    // The thrown blobs; a free entry holds Sprites::nullSprite.
    std::vector<std::shared_ptr<GameObject>> children;
    Int numChildren = 0;
    Float bob = 0;

    void start() override;
    void die() override;
    // Refuses STATE_THROWN_BACK.
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;

private:
    void watch();
    void throwBlob();
    void countChildren();
    void pushBack();
};
