#pragma once

#include <memory>

#include "world/GameObject.h"

// A dropped coin or small coin bag: thrown up by its start, it falls,
// bounces, settles and is collected by touch (remote controls from its 15th
// update, players from its 16th). The base of the quest item pickup, which
// replaces the image, start and reward.
class Loot : public GameObject {
public:
    static constexpr Int LOOT_COIN = 0;
    static constexpr Int LOOT_SMALL_COIN_BAG = 1;
    static constexpr Int TOTAL_LOOT = 2;
    static constexpr Int LOOT_DIAMOND = 99;

    // -1 draws a random kind below TOTAL_LOOT.
    explicit Loot(Int lootType = -1);

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Int lootType = 0;
    // Set at the first soft landing; stops the spinning.
    bool atRest = false;

    void start() override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void update() override;

    // Gives the collector its reward; a null collector gets nothing.
    // Subclasses replace it.
    virtual void collectMe(const std::shared_ptr<GameObject>& collector);

private:
    // The burst, the coin sound and the removal after a collection.
    void collected(const std::shared_ptr<GameObject>& collector);
};
