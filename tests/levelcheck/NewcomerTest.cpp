#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "levelcheck/Newcomer.h"

namespace {

using From = MoveProgram::From;
using Steer = MoveProgram::Steer;

// A seed plays a map the same way whenever it runs, whatever ran before it;
// another seed plays it otherwise.
TEST(NewcomerTest, OneSeedAlwaysDrawsTheSameAndAnotherSeedOtherwise) {
    Newcomer first(7), again(7), other(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const Int a = first.reaction(), b = again.reaction(), c = other.reaction();
        EXPECT_EQ(a, b);
        differs = differs || a != c;
        EXPECT_EQ(first.timing(), again.timing());
        other.timing();
    }
    EXPECT_TRUE(differs);
}

// A quarter of a second's reaction, give or take a person's spread, and
// presses within two frames of their moment, most on it or one frame off.
TEST(NewcomerTest, ReactionsAndPressesStrayAsAPersonsDo) {
    Newcomer newcomer(3);
    const int draws = 4000;
    double reactions = 0, timings = 0;
    std::map<Int, int> timingCount;
    for (int i = 0; i < draws; ++i) {
        const Int reaction = newcomer.reaction();
        ASSERT_GE(reaction, Newcomer::REACTION - Newcomer::REACTION_SPREAD);
        ASSERT_LE(reaction, Newcomer::REACTION + Newcomer::REACTION_SPREAD);
        reactions += reaction;
        const Int timing = newcomer.timing();
        ASSERT_LE(std::abs(timing), Newcomer::TIMING_SPREAD);
        timings += timing;
        timingCount[timing] += 1;
    }
    EXPECT_NEAR(reactions / draws, Newcomer::REACTION, 0.3);
    EXPECT_NEAR(timings / draws, 0, 0.1) << "as often early as late";
    EXPECT_NEAR(timingCount[0] / double(draws), 0.4, 0.04);
    EXPECT_NEAR((timingCount[-1] + timingCount[1]) / double(draws), 0.4, 0.04);
}

// The move keeps its kind and way; only its timed presses stray, and never
// before the move can start.
TEST(NewcomerTest, AShakenMoveKeepsItsKindAndWayAndStraysOnlyInItsTimedPresses) {
    struct Case {
        const char* what;
        MoveProgram move;
        bool runUpStrays;
    };
    MoveProgram glide = MoveProgram::make(From::GROUND, 1, 12, Steer::TOWARD, 0, Steer::TOWARD, 30);
    MoveProgram grapple = MoveProgram::make(From::GROUND, -1, 4, Steer::NONE, 10, Steer::TOWARD);
    grapple.grappleAfter = 20;
    const Case cases[] = {
        {"a running jump with a glide", glide, true},
        {"a jump from standing", MoveProgram::make(From::GROUND, -1, 0, Steer::TOWARD, 0, Steer::TOWARD), true},
        {"a walk off an edge", MoveProgram::make(From::GROUND, 1, MoveProgram::WALK_OFF, Steer::TOWARD, 0,
                                                 Steer::TOWARD),
         false},
        {"holding on to a wall", MoveProgram::make(From::WALL, 1, MoveProgram::HOLD_ON, Steer::AWAY, 0, Steer::AWAY),
         false},
        {"a wall jump", MoveProgram::make(From::WALL, -1, 3, Steer::TOWARD, 0, Steer::TOWARD), true},
        {"a grapple", grapple, true},
        {"a swim out", MoveProgram::make(From::WATER, 1, 0, Steer::TOWARD, 0, Steer::TOWARD), false},
    };
    for (const auto& c : cases) {
        Newcomer newcomer(11);
        bool strayed = false;
        for (int i = 0; i < 40; ++i) {
            const MoveProgram played = newcomer.shaken(c.move);
            EXPECT_EQ(played.from, c.move.from) << c.what;
            EXPECT_EQ(played.dir, c.move.dir) << c.what;
            EXPECT_EQ(played.early, c.move.early) << c.what;
            EXPECT_EQ(played.late, c.move.late) << c.what;
            if (c.runUpStrays) {
                EXPECT_GE(played.runUp, 0) << c.what;
                EXPECT_LE(std::abs(played.runUp - c.move.runUp), Newcomer::TIMING_SPREAD) << c.what;
                strayed = strayed || played.runUp != c.move.runUp;
            } else {
                EXPECT_EQ(played.runUp, c.move.runUp) << c.what;
            }
            EXPECT_EQ(played.glideAfter < 0, c.move.glideAfter < 0) << c.what << ": a glide only where there was one";
            EXPECT_EQ(played.grappleAfter < 0, c.move.grappleAfter < 0) << c.what;
            if (c.move.glideAfter >= 0) {
                EXPECT_LE(std::abs(played.glideAfter - c.move.glideAfter), Newcomer::TIMING_SPREAD) << c.what;
            }
        }
        if (c.runUpStrays) {
            EXPECT_TRUE(strayed) << c.what;
        }
    }
}

}  // namespace
