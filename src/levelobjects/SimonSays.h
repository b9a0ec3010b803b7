#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/GameObject.h"

class ColourLink;
class Player;

// The board of the colour-pattern puzzle: a solid block that wakes when a
// player comes within 500 px, shows its pattern of colours one after the
// other and then judges the colour pads that the player steps on, in order.
// A wrong pad shows a failure and replays the pattern; the whole pattern
// makes the board shrink away, freeing its cell, and trigger its other
// linkages. Its pads are found among its linkages; while it runs it is a
// camera target, and it falls asleep when its player goes beyond 600 px.
class SimonSays : public GameObject {
public:
    static constexpr Float WAKE_RANGE = 500;
    static constexpr Float SLEEP_RANGE = 600;
    // Used when the stored properties carry no pattern: an absent pattern
    // could never be solved.
    static constexpr const char* DEFAULT_PATTERN = "RGBRGB";

    SimonSays();

    Int IMAGE = -1;
    Int IMAGE_BLUE = -1, IMAGE_RED = -1, IMAGE_GREEN = -1;
    std::vector<std::string> pattern;
    Int patternPosition = 0;
    bool getLinks = false;
    std::vector<std::shared_ptr<ColourLink>> colourLinks;
    bool completed = false;
    Float shake = 0;
    Float scaleSpeed = 0;
    std::shared_ptr<Player> player;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;

    void getColourLinks();

private:
    void setPads(Int padState);
    Float distanceTo(const Player& p) const;
    void wake();
    void showPattern();
    void judge();
    void vanish();
    void spring();
    void leaveCamera();
};
