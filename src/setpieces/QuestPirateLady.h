#pragma once

#include <memory>

#include "setpieces/QuestFollower.h"

// The pirate lady flying after the players while QUEST_PIRATE_LADY is 1; at
// 2 she frees the follower slot, flies to the level's pile of rum (showing
// the banner), holds on for 30 frames and carries it off. Made by the
// player's start and the lady's dialogue callback; dialogue names her
// "piratelady".
class QuestPirateLady : public QuestFollower {
public:
    static constexpr Int GRAB_FRAMES = 30;

    explicit QuestPirateLady(std::shared_ptr<GameObject> target, Float townScale = 1);

    std::shared_ptr<GameObject> node;
    Int grabCount = 0;

    static std::shared_ptr<QuestPirateLady> _instance;
    static std::shared_ptr<QuestPirateLady> getInstance() { return _instance; }

    void start() override;
    void clear() override;

protected:
    Int questValue() const override;
    void makeRig(Float scale) override;
    void leave() override;
    std::shared_ptr<GameObject> findNode() override;

private:
    // One trace for a level without grog.
    bool grogMissingTraced = false;
};
