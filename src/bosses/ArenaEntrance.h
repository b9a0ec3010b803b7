#pragma once

#include <memory>

#include "world/GameObject.h"

class ControlInstruction;

// The pulsing circle on the floor of a town that leads into an arena. A
// player standing on it is shown the "A_LEFT" prompt with words saying
// where the press leads (a bare ring on the floor reads as scenery);
// pressing that button leaves for the place named by the "Map" property. An arena that opens with
// the story names the quest value that opens it ("Condition Variable" and
// "Condition Value", both empty for an arena always open): until the value
// is reached the circle is not there.
class ArenaEntrance : public GameObject {
public:
    // The circle as it is drawn: its picture's lower half holds an ellipse
    // 180 pixels wide and 90 deep, whose front edge the pulse keeps 10
    // pixels in front of z (the picture's bottom edge stays in place).
    static constexpr Float DRAWN_HALF_WIDTH = 90;
    static constexpr Float DRAWN_HALF_DEPTH = 45;
    static constexpr Float DRAWN_FRONT = 10;
    // How far a player's feet reach around the point it stands on, across
    // (half that in depth, as the ground is drawn).
    static constexpr Float FEET = 20;
    // Frames between the press and the change of place.
    static constexpr Int EXIT_FRAMES = 10;
    // The words over the prompt's key.
    static constexpr const char* PROMPT_WORDS = "Enter the arena";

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

    // The player's feet touch the circle as it is drawn this frame.
    bool onCircle(const GameObject& player) const;
    // The quest value its properties name has been reached (or they name
    // none).
    bool open() const;

private:
    void pulse();
    void watchPlayers();
    void updatePrompt();
};
