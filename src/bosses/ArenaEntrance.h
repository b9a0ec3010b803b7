#pragma once

#include <memory>

#include "world/GameObject.h"

class ControlInstruction;

// The pulsing circle on the floor of a town that leads into an arena. A
// player standing on it is shown the "A_LEFT" prompt; pressing that button
// leaves for the place named by the "Map" property. An arena that opens with
// the story names the quest value that opens it ("Condition Variable" and
// "Condition Value", both empty for an arena always open): until the value
// is reached the circle is not there.
class ArenaEntrance : public GameObject {
public:
    // Half-width of the circle and half-depth of its band, in pixels.
    static constexpr Float REACH_X = 80;
    static constexpr Float REACH_Z = 40;
    // Frames between the press and the change of place.
    static constexpr Int EXIT_FRAMES = 10;

    ArenaEntrance();

    // Phase of the pulse, radians.
    Float cos = 0;
    std::shared_ptr<ControlInstruction> controlinstruction;
    // A player stood on the circle this frame.
    bool showInstruction = false;

    // Moves the circle by its "X offset" and "Z offset", once.
    void start() override;
    void update() override;
    void clear() override;

    // |dx| < 80 and |player z - z + 40| < 40.
    bool onCircle(const GameObject& player) const;
    // The quest value its properties name has been reached (or they name
    // none).
    bool open() const;

private:
    void pulse();
    void watchPlayers();
    void updatePrompt();
};
