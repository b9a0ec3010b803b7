#include <gtest/gtest.h>

#include <string>

#include "levelcheck/DifficultyTally.h"

namespace {

using End = DifficultyTally::End;

DifficultyTally::Try made(const std::string& map, std::uint64_t seed, End end, Float lost) {
    DifficultyTally::Try one;
    one.map = map;
    one.seed = seed;
    one.end = end;
    one.healthLost = lost;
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
    const DifficultyTally::Try tries[] = {made("1-5/map3", 20, End::FINISHED, 4.25), died, stopped};
    for (const auto& one : tries) {
        const std::string line = DifficultyTally::tryLine(one);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const auto back = DifficultyTally::readTryLine(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(back->map, one.map);
        EXPECT_EQ(back->seed, one.seed);
        EXPECT_EQ(back->end, one.end);
        EXPECT_NEAR(back->healthLost, one.healthLost, 0.05) << line;
        if (one.end == End::DIED) {
            EXPECT_EQ(line, "try: 1-1/map2 seed 12 died lost 14.0 at 2302,919");
            EXPECT_EQ(back->diedX, 2302);
            EXPECT_EQ(back->diedY, 919);
        }
        if (one.end == End::STOPPED) {
            EXPECT_EQ(back->reason, "the walk to x 400 is blocked; in level 1-9-1: player at (380, 919) and more");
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

// The table docs/levels.md keeps: the commit and the seeds, a row a map, and
// a row a level set with all the tries of its maps together.
TEST(DifficultyTallyTest, TheMarkdownTableNamesTheCommitAndGathersEachSet) {
    DifficultyTally tally;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        tally.add(made("1-1/map1", seed, End::FINISHED, 0));
        tally.add(made("1-1/map2", seed, seed == 1 ? End::DIED : End::FINISHED, seed == 1 ? 14 : 2));
        tally.add(made("1-2/map1", seed, End::FINISHED, 1));
    }
    const std::string table = tally.markdown("abc1234");
    EXPECT_EQ(table.rfind("Measured at commit abc1234, 4 seeds a map", 0), 0u) << table;
    EXPECT_NE(table.find("| 1-1/map2 | 75 % | 5.0 | 4 of 4 |\n"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1-1 | 88 % | 2.5 | 8 of 8 |\n"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1-2 | 100 % | 1.0 | 4 of 4 |\n"), std::string::npos) << table;
    tally.add(made("1-2/map1", 5, End::STOPPED, 0));
    EXPECT_NE(tally.markdown("abc1234").find("| 1-2 | 100 % | 1.0 | 4 of 5 |\n"), std::string::npos)
        << "a try stopped is made, not played";
}

}  // namespace
