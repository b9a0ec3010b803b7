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

// The person's reactions: a quarter of a second on the mean, as a person's,
// with a person's spread (many near the mean, a few quick, a tail of slow
// ones), never one frame-exact value.
TEST(NewcomerTest, APersonsReactionsTakeAQuarterOfASecondWithASpread) {
    for (std::uint64_t seed : {1u, 2u, 40u}) {
        Newcomer person(seed, Newcomer::Measure::NEWCOMER);
        const int draws = 4000;
        double sum = 0, squares = 0;
        int quick = 0, slow = 0;
        std::map<Int, int> values;
        for (int i = 0; i < draws; ++i) {
            const Int reaction = person.reaction();
            ASSERT_GE(reaction, Newcomer::QUICKEST_REACTION);
            ASSERT_LE(reaction, Newcomer::SLOWEST_REACTION);
            sum += reaction;
            squares += reaction * reaction;
            quick += reaction <= 9 ? 1 : 0;
            slow += reaction >= 21 ? 1 : 0;
            values[reaction] += 1;
        }
        const double mean = sum / draws, deviation = std::sqrt(squares / draws - mean * mean);
        EXPECT_NEAR(mean, 15, 0.5) << "250 ms at 60 frames a second, seed " << seed;
        EXPECT_GT(deviation, 2.5) << seed;
        EXPECT_LT(deviation, 6) << seed;
        EXPECT_GT(slow, quick) << "slow reactions trail further than quick ones, seed " << seed;
        EXPECT_GT(quick, draws / 50) << seed;
        EXPECT_GE(values.size(), 12u) << seed;
        for (const auto& [frames, count] : values) EXPECT_LT(count, draws / 4) << frames << " frames, seed " << seed;
    }
}

// A person's take-off strays by several frames, a swing's by more; a move
// toward ground it has not seen strays twice as far. Early as often as late.
TEST(NewcomerTest, APersonsTakeOffsStrayBySeveralFramesAndItsSwingsByMore) {
    Newcomer person(5, Newcomer::Measure::NEWCOMER);
    const int draws = 4000;
    double takeOffs = 0, takeOffSquares = 0, swings = 0, swingSquares = 0;
    int severalOff = 0;
    for (int i = 0; i < draws; ++i) {
        const Int takeOff = person.timing(), swing = person.swingTiming();
        ASSERT_LE(std::abs(takeOff), Newcomer::TAKE_OFF_SPREAD);
        ASSERT_LE(std::abs(swing), Newcomer::SWING_SPREAD);
        takeOffs += takeOff;
        takeOffSquares += takeOff * takeOff;
        swings += swing;
        swingSquares += swing * swing;
        severalOff += std::abs(takeOff) >= 3 ? 1 : 0;
    }
    EXPECT_NEAR(takeOffs / draws, 0, 0.15);
    EXPECT_NEAR(swings / draws, 0, 0.2);
    const double takeOffDeviation = std::sqrt(takeOffSquares / draws), swingDeviation = std::sqrt(swingSquares / draws);
    EXPECT_NEAR(takeOffDeviation, Newcomer::TAKE_OFF_DEVIATION, 0.2);
    EXPECT_GT(swingDeviation, 1.5 * takeOffDeviation);
    EXPECT_GT(severalOff, draws / 10) << "three frames or more off, now and then";

    // The same running jump, seen and blind.
    const MoveProgram jump = MoveProgram::make(From::GROUND, 1, 14, Steer::TOWARD, 0, Steer::TOWARD, 30);
    double seen = 0, blind = 0;
    for (int i = 0; i < draws; ++i) {
        const Int a = person.shaken(jump).runUp - jump.runUp, b = person.shaken(jump, true).runUp - jump.runUp;
        seen += a * a;
        blind += b * b;
    }
    EXPECT_NEAR(std::sqrt(blind / seen), 2, 0.25);

    // The runner's presses do not widen for a move it has not seen.
    Newcomer runner(5);
    for (int i = 0; i < 200; ++i)
        ASSERT_LE(std::abs(runner.shaken(jump, true).runUp - jump.runUp), Newcomer::TIMING_SPREAD);
}

// Each person presses the sword key at a cadence of its own, three to six
// and a half times a second, every gap a little shorter or longer.
TEST(NewcomerTest, APersonPressesTheSwordKeySeveralTimesASecondAtItsOwnCadence) {
    std::map<long, int> cadences;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Newcomer person(seed, Newcomer::Measure::NEWCOMER);
        const Float cadence = person.pressesPerSecond();
        ASSERT_GE(cadence, Newcomer::FEWEST_PRESSES) << seed;
        ASSERT_LE(cadence, Newcomer::MOST_PRESSES) << seed;
        cadences[std::lround(cadence)] += 1;
        double frames = 0;
        std::map<Int, int> gaps;
        for (int i = 0; i < 400; ++i) {
            const Int gap = person.pressGap();
            ASSERT_GE(gap, Newcomer::SHORTEST_PRESS_GAP) << seed;
            frames += gap;
            gaps[gap] += 1;
        }
        EXPECT_NEAR(400 * 60 / frames, cadence, 0.1 * cadence) << "presses a second, seed " << seed;
        EXPECT_GE(gaps.size(), 3u) << "the gaps vary, seed " << seed;
    }
    EXPECT_GE(cadences.size(), 3u) << "people press at different cadences";
}

}  // namespace
