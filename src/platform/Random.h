#pragma once

#include <cstdint>

// The one process-wide pseudo-random source. Every random draw of the game
// takes its floats from here, so seeding it makes a run repeatable.
namespace Random {

// A float in [0, 1).
double next();

void seed(std::uint64_t value);

// The seed the source starts from in a new process.
constexpr std::uint64_t START_SEED = 0x5eedULL;

}  // namespace Random
