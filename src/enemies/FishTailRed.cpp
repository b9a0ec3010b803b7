/*
 * Passes its own image and no shove condition to the base segment.
 */
#include "enemies/FishTailRed.h"

FishTailRed::FishTailRed(const std::shared_ptr<GameObject>& followed, Int damage)
    : FishTail(followed, damage, "redJellyLegs", false) {}
