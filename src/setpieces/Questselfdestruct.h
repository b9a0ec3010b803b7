#pragma once

#include <memory>

#include "world/GameObject.h"

// The mainframe of the wasteland assassination quest. While
// QUEST_WASTELAND_ASSASSINATE is 3 it pulses and counts down: the time left
// shows at the top of the screen in pulsing red, harmless blasts go off on
// the screen in the last seconds, and at the end the screen whites out and
// the level restarts. A player leaving the level during the count (by its
// exit flag or edge, or a ruby exit) completes the quest. Dialogue names it "selfdestruct".
class Questselfdestruct : public GameObject {
public:
    static constexpr Int FULL_COUNT = 36000;
    // Frames left at which blasts start and stop.
    static constexpr Int BLASTS_FROM = 420;
    static constexpr Int BLASTS_UNTIL = 151;
    static constexpr Int RESTART_FRAMES = 120;

    Questselfdestruct();

    Int explosionTick = 0;
    Float bounce = 0;
    Float glow = 1;
    Float glowBounce = 0;

    static std::shared_ptr<Questselfdestruct> _instance;
    static std::shared_ptr<Questselfdestruct> getInstance() { return _instance; }
    // Frames left; belongs to the class, so it outlives restarts and levels.
    static Int countDown;

    // The time the display shows for a count: 16.65 ms a frame, reading zero
    // 30 frames before the end.
    static Int displayMilliseconds(Int count);

    void start() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    void updateCounting();
    void rearm();
};
