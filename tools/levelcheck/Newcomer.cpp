#include "levelcheck/Newcomer.h"

#include <algorithm>
#include <cmath>

namespace {

// NEWCOMER's reaction: a normal hump (its middle and deviation) with an
// exponential tail of slow reactions (its mean) on top, REACTION on the whole.
constexpr Float REACTION_HUMP = 12.5;
constexpr Float REACTION_HUMP_DEVIATION = 2.5;
constexpr Float REACTION_TAIL = 2.5;
// A press gap strays this share of the cadence's either way, a pause this
// share of the person's own.
constexpr Float PRESS_GAP_STRAY = 0.25;
constexpr Float PAUSE_STRAY = 0.5;
constexpr Float FRAMES_A_SECOND = 60;

}  // namespace

Newcomer::Newcomer(std::uint64_t seed, Measure measure) : seedValue(seed), state(seed), kind(measure) {
    // The runner's draws stay as they were: it draws nothing here.
    if (person()) {
        cadence = FEWEST_PRESSES + uniform() * (MOST_PRESSES - FEWEST_PRESSES);
        looking = SHORTEST_PAUSE + uniform() * (LONGEST_PAUSE - SHORTEST_PAUSE);
    }
}

std::uint64_t Newcomer::nextBits() {
    // splitmix64: every seed, 0 included, gives a full-period stream.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Float Newcomer::uniform() { return static_cast<Float>(nextBits() >> 11) * 0x1.0p-53; }

Float Newcomer::normal() {
    // Box and Muller; 1 - u keeps the logarithm's argument above 0.
    const Float u = 1 - uniform(), v = uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * 3.14159265358979323846 * v);
}

Int Newcomer::stray(Float deviation, Int spread) {
    return std::clamp<Int>(toInt(std::lround(normal() * deviation)), -spread, spread);
}

Int Newcomer::reaction() {
    if (person()) {
        const Float tail = -REACTION_TAIL * std::log(1 - uniform());
        const Float frames = REACTION_HUMP + normal() * REACTION_HUMP_DEVIATION + tail;
        return std::clamp<Int>(toInt(std::lround(frames)), QUICKEST_REACTION, SLOWEST_REACTION);
    }
    // The mean of three draws: a hump around the middle, never past the ends.
    const Float hump = (uniform() + uniform() + uniform()) / 3 * 2 - 1;
    return REACTION + toInt(std::lround(hump * REACTION_SPREAD));
}

Int Newcomer::timing() {
    if (person()) return stray(TAKE_OFF_DEVIATION, TAKE_OFF_SPREAD);
    const Float u = uniform();
    if (u < 0.4) return 0;
    if (u < 0.6) return -1;
    if (u < 0.8) return 1;
    return u < 0.9 ? -TIMING_SPREAD : TIMING_SPREAD;
}

Int Newcomer::swingTiming() { return person() ? stray(SWING_DEVIATION, SWING_SPREAD) : timing(); }

Int Newcomer::pressGap() {
    const Float mean = FRAMES_A_SECOND / std::max(cadence, FEWEST_PRESSES);
    const Float gap = mean * (1 + (uniform() * 2 - 1) * PRESS_GAP_STRAY);
    return std::max(SHORTEST_PRESS_GAP, toInt(std::lround(gap)));
}

Int Newcomer::burst() {
    return FEWEST_IN_A_BURST + toInt(uniform() * (MOST_IN_A_BURST - FEWEST_IN_A_BURST + 1));
}

Int Newcomer::pause() {
    const Float frames = looking * (1 + (uniform() * 2 - 1) * PAUSE_STRAY);
    return std::clamp<Int>(toInt(std::lround(frames)), SHORTEST_PAUSE, LONGEST_PAUSE);
}

MoveProgram Newcomer::shaken(const MoveProgram& move, bool blind) {
    const Int wider = blind && person() ? 2 : 1;
    MoveProgram played = move;
    const bool timedStart = (move.from == MoveProgram::From::GROUND || move.from == MoveProgram::From::WALL) &&
                            move.runUp >= 0;
    if (timedStart) played.runUp = std::max(0, move.runUp + wider * timing());
    if (move.steerAfter > 0) played.steerAfter = std::max(0, move.steerAfter + wider * timing());
    if (move.glideAfter >= 0) played.glideAfter = std::max(0, move.glideAfter + wider * timing());
    if (move.grappleAfter >= 0) {
        played.grappleAfter = std::max(0, move.grappleAfter + wider * (person() ? swingTiming() : timing()));
    }
    played.restart();
    return played;
}
