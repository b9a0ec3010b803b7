#include "platform/Random.h"

#include <random>

namespace Random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{START_SEED};
    return e;
}
}  // namespace

double next() {
    // 53 random bits give every double in [0, 1) on the 2^-53 grid.
    return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0);
}

void seed(std::uint64_t value) { engine().seed(value); }

}  // namespace Random
