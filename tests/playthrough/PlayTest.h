#pragma once

#include <gtest/gtest.h>

#include "playthrough/PlayDriver.h"

// A play-through case: a driver on a fresh user folder, and a failure for
// every trace line that reports a fault. The last trace lines are shown
// with any failure.
class PlayTest : public ::testing::Test {
protected:
    PlayDriver play;

    PlayTest() = default;
    // A case whose program draws its random numbers from another seed.
    explicit PlayTest(std::uint64_t seed) : play(seed) {}

    void TearDown() override;

    // Starts the program and waits for the title to take input.
    void startAtTitle();
    // From the title of a fresh user folder into the tutorial: Enter starts
    // a new game, and its player comes in.
    void newGameIntoTheTutorial();
};
