#pragma once

#include <memory>

#include "setpieces/QuestFollower.h"

// Farmer Joe flying after the players while QUEST_TREEVALE_FARMER is 1,
// shedding feathers; at 2 he flies off up and to the right in a trail of
// hearts and frees the follower slot once 1000 px from his target. Made by
// the player's start and the farmer's dialogue callback; dialogue names him
// "questfarmerjoe".
class QuestFarmerJoe : public QuestFollower {
public:
    explicit QuestFarmerJoe(std::shared_ptr<GameObject> target, Float townScale = 1);

    static std::shared_ptr<QuestFarmerJoe> _instance;
    static std::shared_ptr<QuestFarmerJoe> getInstance() { return _instance; }

    void start() override;

protected:
    Int questValue() const override;
    void makeRig(Float scale) override;
    void leave() override;
    void followed() override;
};
