#pragma once

#include <cstdint>

#include "levelcheck/MoveProgram.h"
#include "platform/Numbers.h"

// A newcomer at the keys, as the level runner's newcomer mode plays one: how
// late it reacts to what the screen shows, and how early or late its presses
// fall against the moment a move wants them. Every draw comes from the seed
// alone (its own generator, not the game's random source), so one seed
// always plays a map the same way, whichever other seeds ran before it.
//
// The spreads are a person's, measured in frames of 1/60 s: a reaction takes
// about a quarter of a second; a press aimed at a moment the player can see
// coming (the edge of a ledge, a rope swinging near) lands within about two
// frames of it, most often on it or one frame off.
class Newcomer {
public:
    // Frames from something showing on the screen to the key that answers it.
    static constexpr Int REACTION = 15;
    // The most one reaction strays from REACTION either way.
    static constexpr Int REACTION_SPREAD = 5;
    // The most a timed press strays from its moment either way.
    static constexpr Int TIMING_SPREAD = 2;

    explicit Newcomer(std::uint64_t seed);

    std::uint64_t seed() const { return seedValue; }

    // A float in [0, 1).
    Float uniform();
    // A reaction time in frames: REACTION give or take REACTION_SPREAD,
    // most often near REACTION.
    Int reaction();
    // Frames early (below 0) or late (above 0) for one timed press, within
    // TIMING_SPREAD: on time two times in five, one frame off two in five,
    // two frames off one in five.
    Int timing();
    // The move as this person plays it: the jump pressed early or late
    // after the run-up (never before the run's first frame), the arrows
    // changed and the glide pressed early or late; the move's way and kind
    // stay. A wall jump's wait on the wall strays the same way.
    MoveProgram shaken(const MoveProgram& move);

private:
    std::uint64_t seedValue;
    std::uint64_t state;

    std::uint64_t nextBits();
};
