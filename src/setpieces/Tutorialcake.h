#pragma once

#include <memory>

#include "world/GameObject.h"

// The cake of the tutorial level (placed by class name, "tutorialcake"),
// its wick burning. Once the guide has passed step 17 a player bomb that
// touches it is used up and the cake bursts open; the main player who then
// walks up to it gets the giraffe that waited inside.
class Tutorialcake : public GameObject {
public:
    // The guide's step after which bombs open the cake.
    static constexpr Int OPENS_AFTER_STEP = 17;
    static constexpr Int FUSE_FRAMES = 60;
    static constexpr Int BURST_FRAMES = 100;
    static constexpr Int TAKEN_FRAMES = 104;
    static constexpr Float GIRAFFE_REACH = 80;

    Tutorialcake();

    // The cake started last; reset with the level.
    static std::shared_ptr<Tutorialcake> _instance;
    static std::shared_ptr<Tutorialcake> getInstance() { return _instance; }

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = false) override;

private:
    void wickSpark();
    void burst();
    void play(const std::string& animation, bool loop);
};
