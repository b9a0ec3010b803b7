#pragma once

#include <memory>

#include "world/GameObject.h"

class Animationcat;

// Lady Pancake's rescue in Ubertown (while QUEST_WASTELAND_PANCAKE is 1):
// the king of the dinosaurs runs in when the player comes near, the
// dialogue asks who should rule the town, and `end` concludes: the king
// walks off, and Lady Pancake breaks free and flies away trailing hearts
// (3) or stays behind, sad (4).
class Questladypancake : public GameObject {
public:
    // The scene starts with the player this near in x (and in sight).
    static constexpr Float START_RANGE = 320;
    // Frames of "fly" before she rises.
    static constexpr Int FLY_WAIT = 30;

    Questladypancake();

    std::shared_ptr<Animationcat> dino;
    Int flyTimer = 0;

    // The object started last; reset with the level.
    static std::shared_ptr<Questladypancake> _instance;
    static std::shared_ptr<Questladypancake> getInstance() { return _instance; }

    void start() override;
    void update() override;
    void clear() override;
    // Concludes the decision; called by the dialogue.
    virtual void end();

private:
    void spawnKing();
    void updateWaiting();
    void updateDecision();
    void updateFlight();
    void addHeart();
};
