#include "world/LevelStatics.h"

#include <vector>

namespace {
// Built on first use: registrations run during static initialisation.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

bool LevelStatics::add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void LevelStatics::resetAll() {
    for (const auto& reset : resets()) reset();
}
