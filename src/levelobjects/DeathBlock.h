#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A heavy block that rests harmlessly while the cell below it is solid. Once
// that support goes it drops for good: it falls with after-images, lands
// with a flash, pieces and a shake, and from then on kills outright every
// hittable object it touches, of any team, and destroys bees. It does not
// block the grid and cannot be hit.
class DeathBlock : public GameObject {
public:
    DeathBlock();

    bool dropped = false;

    // The live death blocks, read by pressure pads.
    static std::vector<std::shared_ptr<DeathBlock>> deathblocks;

    void start() override;
    void verticalCollision(Int direction) override;
    void update() override;
    void clear() override;

private:
    void kill();
};
