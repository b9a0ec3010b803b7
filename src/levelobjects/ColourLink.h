#pragma once

#include <string>

#include "world/GameObject.h"

// A red floor pad of the colour-pattern puzzle (the blue and green ones are
// its subclasses). Raised while its board waits for the player, it is
// pressed by any visible hittable object standing on it, fires its own
// linkages and sinks; the board judges it by its colour.
class ColourLink : public GameObject {
public:
    static constexpr Int PAUSE_FRAMES = 20;

    ColourLink();

    // "R", "B" or "G".
    std::string colour = "R";
    Float scaleSpeed = 0;

    // Pressed while something stands on it.
    bool pressed() const { return target != nullptr; }

    void start() override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>&) override {}

protected:
    ColourLink(Int typeId, const std::string& image, const std::string& colourLetter);

private:
    void updateRaised();
};
