#pragma once

#include <memory>

#include "ui/Overlay.h"

class Rig;

// The ransom note: slides up over the paused level, waits for any player's
// A, is flung off to the right (the level resumes half way) and, when
// cleared, gives the first region's boss location once. Held in
// Game::ransomNote.
class QuestRansomNote : public Overlay {
public:
    static constexpr Int STATE_ENTERING = 6;
    static constexpr Int STATE_WAITING = 0;
    static constexpr Int STATE_LEAVING = 7;

    QuestRansomNote();

    std::shared_ptr<Rig> rig;
    // Offset from the stage centre.
    Float x = 0;
    Float y = 0;
    Float vx = 0;

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;
};
