#include <gtest/gtest.h>

#include <string>

#include "levelcheck/DifficultyTally.h"

namespace {

using End = DifficultyTally::End;

using Measure = DifficultyTally::Measure;

DifficultyTally::Try made(const std::string& map, std::uint64_t seed, End end, Float lost,
                          Measure measure = Measure::RUNNER) {
    DifficultyTally::Try one;
    one.map = map;
    one.seed = seed;
    one.end = end;
    one.healthLost = lost;
    one.measure = measure;
    return one;
}

// A try's line reads back as it was written, what ended it and where the
// player died included; a stopped try keeps its reason whole on one line.
TEST(DifficultyTallyTest, ATrysLineReadsBackAsWritten) {
    DifficultyTally::Try died = made("1-1/map2", 12, End::DIED, 14);
    died.diedX = 2301.6;
    died.diedY = 919;
    DifficultyTally::Try stopped = made("tests/data/levels/a map.level", 3, End::STOPPED, 2.5);
    stopped.reason = "the walk to x 400 is blocked; in level 1-9-1: player at (380, 919)\nand more";
    DifficultyTally::Try newcomerDied = died;
    newcomerDied.measure = Measure::NEWCOMER;
    DifficultyTally::Try gaveUp = made("1-3/map1", 4, End::STUCK, 3, Measure::NEWCOMER);
    gaveUp.diedX = 1710.2;
    gaveUp.diedY = 1119;
    gaveUp.reason = "missed step 9 (wall jump right) 6 times";
    const DifficultyTally::Try tries[] = {made("1-5/map3", 20, End::FINISHED, 4.25), died, stopped,
                                          made("1-5/map3", 20, End::FINISHED, 4.25, Measure::NEWCOMER), newcomerDied,
                                          gaveUp};
    for (const auto& one : tries) {
        const std::string line = DifficultyTally::tryLine(one);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const auto back = DifficultyTally::readTryLine(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(back->map, one.map);
        EXPECT_EQ(back->seed, one.seed);
        EXPECT_EQ(back->measure, one.measure) << line;
        EXPECT_EQ(back->end, one.end);
        EXPECT_NEAR(back->healthLost, one.healthLost, 0.05) << line;
        if (one.end == End::DIED) {
            EXPECT_EQ(line, one.measure == Measure::RUNNER ? "try: 1-1/map2 seed 12 died lost 14.0 at 2302,919"
                                                           : "try: 1-1/map2 seed 12 newcomer died lost 14.0 at 2302,919");
            EXPECT_EQ(back->diedX, 2302);
            EXPECT_EQ(back->diedY, 919);
        }
        if (one.end == End::STOPPED) {
            EXPECT_EQ(back->reason, "the walk to x 400 is blocked; in level 1-9-1: player at (380, 919) and more");
        }
        if (one.end == End::STUCK) {
            EXPECT_EQ(line, "try: 1-3/map1 seed 4 newcomer stuck lost 3.0 at 1710,1119: missed step 9 (wall jump "
                            "right) 6 times");
            EXPECT_EQ(back->reason, gaveUp.reason);
            EXPECT_EQ(back->diedX, 1710);
        }
    }
}

TEST(DifficultyTallyTest, LinesThatAreNoWholeTryAreRefused) {
    const char* lines[] = {
        "finished: 1-1/map2: in 1200 frames",
        "try: 1-1/map2 seed finished lost 1.0",
        "try: 1-1/map2 seed -3 finished lost 1.0",
        "try: 1-1/map2 seed 123456789012345678901 finished lost 1.0",
        "try: 1-1/map2 seed 3 won lost 1.0",
        "try: 1-1/map2 seed 3 finished lost -1.0",
        "try: 1-1/map2 seed 3 finished lost nan",
        "try: 1-1/map2 seed 3 finished lost 1.0 and more",
        "try: 1-1/map2 seed 3 died lost 14.0",
        "try: 1-1/map2 seed 3 died lost 14.0 at 12",
        "try: seed 3 finished lost 1.0",
        "try: 1-1/map2 seed 3 newcomer lost 1.0",
        "try: 1-1/map2 seed 3 runner finished lost 1.0",
        "try: 1-1/map2 seed 3 newcomer stuck lost 1.0",
        "try: 1-1/map2 seed 3 stuck lost 1.0 at 12,40: the runner never gives up",
    };
    for (const char* line : lines) EXPECT_FALSE(DifficultyTally::readTryLine(line)) << line;
}

// A map's line: the share of its tries finished without a death and the
// mean health lost, of the tries played (a try the runner could not play on
// measures nothing, but the line says so); the maps in name order, and last
// how many were measured.
TEST(DifficultyTallyTest, AMapsLineIsItsShareWithoutADeathAndItsMeanHealthLost) {
    DifficultyTally tally;
    std::string text = "# measured at commit abc1234\nsome other output\n";
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const End end = seed <= 17 ? End::FINISHED : seed <= 19 ? End::DIED : End::STOPPED;
        DifficultyTally::Try one = made("1-1/map2", seed, end, seed <= 10 ? 3 : seed < 20 ? 5 : 14);
        text += DifficultyTally::tryLine(one) + "\n";
    }
    text += DifficultyTally::tryLine(made("1-1/map10", 1, End::DIED, 14)) + "\n";
    tally.read(text);
    ASSERT_EQ(tally.all().size(), 21u);
    const auto maps = tally.figures();
    ASSERT_EQ(maps.size(), 2u);
    // 17 of the 19 tries played, and (10 x 3 + 9 x 5) / 19 health lost.
    EXPECT_EQ(DifficultyTally::line(maps[1]),
              "1-1/map2  without a death 89 %  health lost 3.9  (1 of 20 tries not played: the runner could not go on)");
    EXPECT_EQ(maps[1].stopped, 1);
    EXPECT_EQ(tally.stopped(), 1);
    EXPECT_EQ(tally.lines(),
              "1-1/map10  without a death 0 %  health lost 14.0\n"
              "1-1/map2  without a death 89 %  health lost 3.9  (1 of 20 tries not played: the runner could not go "
              "on)\n"
              "2 maps measured\n");
    EXPECT_EQ(DifficultyTally().lines(), "0 maps measured\n");
}

// A newcomer that gave the map up played it and did not finish it: it counts
// against the map beside its deaths, and its line says how many gave up.
TEST(DifficultyTallyTest, ANewcomerThatGaveUpCountsAgainstTheMap) {
    DifficultyTally tally;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        tally.add(made("1-3/map1", seed, End::FINISHED, 0));
        const End end = seed <= 2 ? End::FINISHED : seed <= 6 ? End::STUCK : seed <= 9 ? End::DIED : End::STOPPED;
        tally.add(made("1-3/map1", seed, end, end == End::DIED ? 15 : 1, Measure::NEWCOMER));
    }
    const auto maps = tally.figures();
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].measure, Measure::RUNNER);
    EXPECT_EQ(DifficultyTally::line(maps[0]), "1-3/map1  without a death 100 %  health lost 0.0");
    // 2 of the 9 played finished; (6 x 1 + 3 x 15) / 9 health lost.
    EXPECT_EQ(DifficultyTally::line(maps[1]),
              "1-3/map1  newcomer: without a death 22 %  health lost 5.7  (4 gave up)  (1 of 10 tries not played: the "
              "runner could not go on)");
    EXPECT_EQ(tally.stopped(), 1) << "a give-up is no fault of the runner";
    EXPECT_EQ(tally.lines(), DifficultyTally::line(maps[0]) + "\n" + DifficultyTally::line(maps[1]) +
                                 "\n1 maps measured\n")
        << "a map measured both ways is one map";
}

// The table docs/levels.md keeps: the commit and the seeds, a table a level
// set with a row a map and the set's row with all the tries of its maps
// together, the runner's and the newcomer's measures side by side.
TEST(DifficultyTallyTest, TheMarkdownTableNamesTheCommitAndGathersEachSet) {
    DifficultyTally tally;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        tally.add(made("1-1/map1", seed, End::FINISHED, 0));
        tally.add(made("1-1/map2", seed, seed == 1 ? End::DIED : End::FINISHED, seed == 1 ? 14 : 2));
        tally.add(made("1-2/map1", seed, End::FINISHED, 1));
        tally.add(made("1-1/map1", seed, seed == 4 ? End::STUCK : End::FINISHED, 1, Measure::NEWCOMER));
        tally.add(made("1-1/map2", seed, seed <= 3 ? End::DIED : End::FINISHED, seed <= 3 ? 14 : 6, Measure::NEWCOMER));
    }
    const std::string table = tally.markdown("abc1234");
    EXPECT_EQ(table.rfind("Measured at commit abc1234, 4 seeds a map", 0), 0u) << table;
    EXPECT_NE(table.find("| 1-1/map2 | 75 % | 5.0 | 25 % | 12.0 | 0 | 4 of 4, 4 of 4 |\n"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1-1/map1 | 100 % | 0.0 | 75 % | 1.0 | 1 | 4 of 4, 4 of 4 |\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("| the set | 88 % | 2.5 | 50 % | 6.5 | 1 | 8 of 8, 8 of 8 |\n"), std::string::npos) << table;
    // 1-2's table: no newcomer measured there.
    const auto set2 = table.find("| 1-2 |");
    ASSERT_NE(set2, std::string::npos) << table;
    EXPECT_GT(set2, table.find("| 1-1 |")) << table;
    EXPECT_NE(table.find("| the set | 100 % | 1.0 | - | - | - | 4 of 4, - |\n", set2), std::string::npos) << table;
    tally.add(made("1-2/map1", 5, End::STOPPED, 0));
    const std::string more = tally.markdown("abc1234");
    EXPECT_NE(more.find("| the set | 100 % | 1.0 | - | - | - | 4 of 5, - |\n", more.find("| 1-2 |")), std::string::npos)
        << "a try stopped is made, not played";
}

}  // namespace
