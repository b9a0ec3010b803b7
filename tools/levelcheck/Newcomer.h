#pragma once

#include <cstdint>

#include "levelcheck/MoveProgram.h"
#include "platform/Numbers.h"

// A newcomer at the keys, as the level runner's newcomer modes play one: how
// late it reacts to what the screen shows, and how early or late its presses
// fall against the moment a move wants them. Every draw comes from the seed
// alone (its own generator, not the game's random source), so one seed
// always plays a map the same way, whichever other seeds ran before it.
//
// Two measures of a map's difficulty play with it:
// - RUNNER: the level runner's route, searched with the whole map known and
//   its hints, played with a quarter of a second's reaction and presses
//   within two frames of their moment, a move missed twice then played as
//   the route does. A careful player who knows the way does no better: the
//   upper bound.
// - NEWCOMER: a person meeting the map for the first time. No hints; it
//   commits to a move only toward ground that has been on the screen; its
//   reactions take about a quarter of a second with a person's spread (a few
//   quick, now and then a slow one); its take-offs stray by several frames
//   and its swings (letting go of a vine, the grapple, a jump onto something
//   moving) by more, every time, however often it has tried; in a fight it
//   presses the sword key at its own cadence, several times a second, in
//   bursts with a moment to look between them, while a foe is in its reach;
//   a blow it sees raised at it in such a moment it answers with a press at
//   once half the time (the level runner plays that), and stands through it
//   the other half.
//
// The spreads are in frames of 1/60 s.
class Newcomer {
public:
    enum class Measure { RUNNER, NEWCOMER };

    // RUNNER: frames from something showing on the screen to the key that
    // answers it, and the most one reaction strays from that either way.
    static constexpr Int REACTION = 15;
    static constexpr Int REACTION_SPREAD = 5;
    // RUNNER: the most a timed press strays from its moment either way.
    static constexpr Int TIMING_SPREAD = 2;

    // NEWCOMER: the quickest and the slowest reaction (their mean is
    // REACTION), the spread of a take-off and of a swing (one standard
    // deviation) and the most either strays.
    static constexpr Int QUICKEST_REACTION = 8;
    static constexpr Int SLOWEST_REACTION = 36;
    static constexpr Float TAKE_OFF_DEVIATION = 2.0;
    static constexpr Int TAKE_OFF_SPREAD = 5;
    static constexpr Float SWING_DEVIATION = 3.5;
    static constexpr Int SWING_SPREAD = 9;
    // NEWCOMER: a person's presses of the attack key a second, the least and
    // the most (each person keeps its own for the map), and the fewest
    // frames from one press to the next (a press is held 6 frames).
    static constexpr Float FEWEST_PRESSES = 3;
    static constexpr Float MOST_PRESSES = 6.5;
    static constexpr Int SHORTEST_PRESS_GAP = 8;
    // NEWCOMER: a person presses in bursts of a few presses, then stops a
    // moment to look.
    static constexpr Int FEWEST_IN_A_BURST = 2;
    static constexpr Int MOST_IN_A_BURST = 6;
    static constexpr Int SHORTEST_PAUSE = 75;
    static constexpr Int LONGEST_PAUSE = 270;
    // NEWCOMER: the share of the wind-ups a person sees a foe raise at it in
    // such a pause that it answers with a press at once; at the others it
    // stands, too late or not reading the wind-up for what it is.
    static constexpr Float ANSWERS_A_WIND_UP = 0.5;
    // NEWCOMER: a person runs at a gap and jumps at its edge, wherever the
    // route takes off: it aims its take-off this many pixels before the last
    // point its body stands on (the run of two frames, a take-off's
    // deviation), so that a press a frame or two late still jumps. Where the
    // route takes off with the same run-up less than EDGE_TAKE_OFF_SLACK
    // pixels further back, the person plays the route's move.
    static constexpr Float EDGE_TAKE_OFF = 25;
    static constexpr Float EDGE_TAKE_OFF_SLACK = 10;
    // NEWCOMER: the times one move is missed before the person gives the map
    // up (a blind tester gave a ditch it could not leave six tries).
    static constexpr Int GIVES_UP_AFTER = 6;

    explicit Newcomer(std::uint64_t seed, Measure measure = Measure::RUNNER);

    std::uint64_t seed() const { return seedValue; }
    Measure measure() const { return kind; }
    // The NEWCOMER measure: a person who sees only the screen.
    bool person() const { return kind == Measure::NEWCOMER; }

    // A float in [0, 1).
    Float uniform();
    // A reaction time in frames. RUNNER: REACTION give or take
    // REACTION_SPREAD, most often near REACTION. NEWCOMER: a hump a little
    // under REACTION with a longer tail of slow ones, from QUICKEST_REACTION
    // to SLOWEST_REACTION, REACTION on the mean.
    Int reaction();
    // Frames early (below 0) or late (above 0) of one timed press. RUNNER:
    // within TIMING_SPREAD, on time two times in five, one frame off two in
    // five, two frames off one in five. NEWCOMER: a take-off's stray.
    Int timing();
    // NEWCOMER: the stray of a swing's press (letting go of a vine, the
    // grapple, a jump onto a vine or a moving platform), wider than a
    // take-off's. RUNNER: as timing().
    Int swingTiming();
    // NEWCOMER: this person's presses of the attack key a second, and the
    // frames from one press to the next, each gap a little shorter or longer
    // than the cadence's.
    Float pressesPerSecond() const { return cadence; }
    Int pressGap();
    // NEWCOMER: the presses of one burst (FEWEST_IN_A_BURST to
    // MOST_IN_A_BURST), and the frames of the pause after it, in which the
    // person looks and does not press: each person has its own length of a
    // look (SHORTEST_PAUSE to LONGEST_PAUSE), each pause half as long again
    // or half as short.
    Int burst();
    Int pause();
    Float pauseFrames() const { return looking; }
    // The move as this person plays it: the jump pressed early or late
    // after the run-up (never before the run's first frame), the arrows
    // changed and the glide pressed early or late, the grapple with a
    // swing's stray; the move's way and kind stay. A wall jump's wait on the
    // wall strays the same way. `blind` (NEWCOMER): the person has not seen
    // where the move lands, and every stray is twice as wide.
    MoveProgram shaken(const MoveProgram& move, bool blind = false);

private:
    std::uint64_t seedValue;
    std::uint64_t state;
    Measure kind;
    Float cadence = 0;
    Float looking = 0;

    std::uint64_t nextBits();
    // A draw of the standard normal distribution.
    Float normal();
    // round(deviation x a normal draw), within `spread` either way.
    Int stray(Float deviation, Int spread);
};
