#pragma once

#include "enemies/PatrollingFish.h"

// The red jellyfish: patrols like the plain one (without keeping below the
// surface) but notices a swimming player in sight, chases them at 2 pixels a
// frame and gives up after 46 net frames out of sight, when they leave the
// water, are dazed, cleared or invincible, or when it touches any tile. Its
// tail is made of `FishTailRed`, and it hurts whatever can be hit.
class PatrollingFishRed : public PatrollingFish {
public:
    PatrollingFishRed();

    // Frames out of sight (net) after which a chase ends.
    static constexpr Int GIVE_UP = 46;
    // Frames after a chase before it can notice anyone again, plus one.
    static constexpr Int PAUSE = 90;

    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;

protected:
    std::shared_ptr<GameObject> makeSegment(const std::shared_ptr<GameObject>& followed, Int damage) override;

private:
    void lookForPlayers();
    // True when the chase ended this frame.
    bool chase();
    void mark(const std::string& image);
};
