#pragma once

#include "world/GameObject.h"

// One tentacle segment of a plain jellyfish: it follows the point where the
// object ahead of it was about five frames earlier, passes through tiles and
// hurts (knock-back) the hittable objects of another team it overlaps that
// can be shoved.
class FishTail : public GameObject {
public:
    FishTail(const std::shared_ptr<GameObject>& followed, Int damage);

    Float angle = 0;

    void update() override;

protected:
    FishTail(const std::shared_ptr<GameObject>& followed, Int damage, const std::string& image,
             bool needShoved);

private:
    bool needShoved = true;
};
