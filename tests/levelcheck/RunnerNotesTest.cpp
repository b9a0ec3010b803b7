/*
 * Feeds small map sources, written inline, to the reader of "// runner:" notes and checks what
 * comes back. A call gives its result two ways: the notes as a value, and a string that stays
 * empty on success or names the line and the fault. The tests go from a map with no notes, through
 * one using each kind of note, to a table of malformed ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "levelcheck/RunnerNotes.h"

namespace {

TEST(RunnerNotesTest, AMapWithoutNotesAssumesALevelOnePlayerPlayedByTheRunner) {
    std::string error;
    // An ordinary comment line is not a note: it raises no error and changes no default.
    const auto notes = RunnerNotes::read("// Forest level 1-2, map 1.\ntown 0\nplace 0\n", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(notes.playerLevel(), 1);
    EXPECT_EQ(notes.healthLevel, 0);
    EXPECT_TRUE(notes.quests.empty());
    EXPECT_TRUE(notes.hints.empty());
    EXPECT_EQ(notes.playThrough, "");
    EXPECT_EQ(notes.notChecked, "");
}

TEST(RunnerNotesTest, ThePlayerQuestsHintsAndHandlingAreRead) {
    // The first note is indented and the last follows a map line, so neither indentation nor place
    // in the source may matter.
    const std::string source =
        "// A map.\n"
        "  // runner: player level 6 sword 2 rock 1\n"
        "// runner: quest QUEST_PIRATE_BEARD 1\n"
        "// runner: via 23,8 wait 60\n"
        "// runner: via 30,4 press activate 20 wait 5\n"
        "// runner: play-through TutorialRoad\n"
        "town 0\n"
        "// runner: not-checked a scene without an exit\n";
    std::string error;
    const auto notes = RunnerNotes::read(source, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(notes.playerLevel(), 6);
    EXPECT_EQ(notes.swordLevel, 2);
    EXPECT_EQ(notes.rockLevel, 1);
    // Level 6 gives five level-ups: two go to the sword and one to the rock, which leaves 5 - 2 -
    // 1 = 2 for health.
    EXPECT_EQ(notes.healthLevel, 2) << "the level-ups not given to the sword or the rock raise health";
    ASSERT_EQ(notes.quests.size(), 1u);
    EXPECT_EQ(notes.quests[0], (std::pair<std::string, Int>{"QUEST_PIRATE_BEARD", 1}));
    // Asserted, not expected, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(notes.hints.size(), 2u);
    EXPECT_EQ(notes.hints[0].column, 23);
    EXPECT_EQ(notes.hints[0].row, 8);
    EXPECT_EQ(notes.hints[0].waitFrames, 60);
    EXPECT_EQ(notes.hints[0].key, RunnerNotes::Key::NONE);
    EXPECT_EQ(notes.hints[1].key, RunnerNotes::Key::ACTIVATE);
    EXPECT_EQ(notes.hints[1].keyFrames, 20);
    EXPECT_EQ(notes.hints[1].waitFrames, 5);
    EXPECT_EQ(notes.playThrough, "TutorialRoad");
    EXPECT_EQ(notes.notChecked, "a scene without an exit");
}

TEST(RunnerNotesTest, AMalformedNoteNamesItsLineAndFault) {
    // Each fault is a fragment of the message, quoting the offending word where there is one.
    // Level 2 has a single level-up, so "sword 2" asks for one too many.
    const struct {
        const char* note;
        const char* fault;
    } cases[] = {
        {"// runner: jump here", "\"jump\" is none of"},
        {"// runner: player level 0", "the level \"0\" is not a number from 1"},
        {"// runner: player level two", "the level \"two\" is not a number"},
        {"// runner: player 3", "\"player\" takes \"level N\""},
        {"// runner: player level 2 sword 2", "more level-ups than level 2 has"},
        {"// runner: player level 5 shield 1", "\"shield\" is not sword or rock"},
        {"// runner: quest QUEST_HAT", "takes a name and a value"},
        {"// runner: via 23", "\"23\" is not a cell"},
        {"// runner: via 23,x", "\"23,x\" is not a cell"},
        {"// runner: via 2,3 press fly 10", "\"fly\" is not a key"},
        {"// runner: via 2,3 press jump", "the frames to hold jump is missing"},
        {"// runner: via 2,3 wait 0", "the frames to wait \"0\" is not a number from 1"},
        {"// runner: via 2,3 run 4", "\"run\" is neither wait nor press"},
        {"// runner: not-checked", "takes the reason"},
        {"// runner:", "empty"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier note cannot satisfy this one.
        std::string error;
        RunnerNotes::read("town 0\n" + std::string(c.note) + "\n", error);
        EXPECT_NE(error.find("line 2: runner note: "), std::string::npos) << c.note << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.note << ": " << error;
    }
}

}  // namespace
