#include "levelcheck/Newcomer.h"

#include <algorithm>
#include <cmath>

Newcomer::Newcomer(std::uint64_t seed) : seedValue(seed), state(seed) {}

std::uint64_t Newcomer::nextBits() {
    // splitmix64: every seed, 0 included, gives a full-period stream.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Float Newcomer::uniform() { return static_cast<Float>(nextBits() >> 11) * 0x1.0p-53; }

Int Newcomer::reaction() {
    // The mean of three draws: a hump around the middle, never past the ends.
    const Float hump = (uniform() + uniform() + uniform()) / 3 * 2 - 1;
    return REACTION + toInt(std::lround(hump * REACTION_SPREAD));
}

Int Newcomer::timing() {
    const Float u = uniform();
    if (u < 0.4) return 0;
    if (u < 0.6) return -1;
    if (u < 0.8) return 1;
    return u < 0.9 ? -TIMING_SPREAD : TIMING_SPREAD;
}

MoveProgram Newcomer::shaken(const MoveProgram& move) {
    MoveProgram played = move;
    const bool timedStart = (move.from == MoveProgram::From::GROUND || move.from == MoveProgram::From::WALL) &&
                            move.runUp >= 0;
    if (timedStart) played.runUp = std::max(0, move.runUp + timing());
    if (move.steerAfter > 0) played.steerAfter = std::max(0, move.steerAfter + timing());
    if (move.glideAfter >= 0) played.glideAfter = std::max(0, move.glideAfter + timing());
    if (move.grappleAfter >= 0) played.grappleAfter = std::max(0, move.grappleAfter + timing());
    played.restart();
    return played;
}
