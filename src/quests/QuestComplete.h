#pragma once

#include <memory>
#include <vector>

#include "ui/Overlay.h"

class Confetti;
class Rig;

// The quest-complete banner: the "questcomplete" skeleton plays in, holds
// and plays out near the top of the screen while 199 confetti pieces fall.
// Held in Game::questComplete; finished (state -2) once the banner is out and
// the last piece has fallen.
class QuestComplete : public Overlay {
public:
    // Frames the banner loops "animation" before it plays "out".
    static constexpr Int HOLD_FRAMES = 150;
    static constexpr Int CONFETTI_TIMER = 200;

    QuestComplete();

    std::shared_ptr<Rig> rig;
    Int timer = 0;
    Int IMAGE_CONFETTI = 0;
    // An entry is emptied when its piece falls out; one empty entry is
    // removed per update.
    std::vector<std::shared_ptr<Confetti>> confetti;
    Int confettiTimer = CONFETTI_TIMER;
    bool clearRig = false;

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;
};
