/*
 * Feeds short XML texts through parseScript and parseXML of Arena_Director and compares the rounds
 * that come out with tables of expected entries. The fixture's read() runs both steps in that
 * order and also checks the director's per-round bookkeeping, and expectEntries() then compares
 * one round field by field. Timer conversion is tested on Spawner directly, without XML. The
 * malformed texts also look at the trace log, which has to be cleared before each check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "bosses/Arena_Director.h"
#include "bosses/Spawner.h"
#include "world/ClassRegistry.h"
#include "world/WorldTestSupport.h"

namespace {

// One entry as the reader should leave it; "-" stands for an absent class
// or skin (a trigger's).
struct Entry {
    bool trigger;
    // Written without the package prefix, which expectEntries() adds before comparing.
    std::string type;
    std::string spawnId;
    Int timer;
    std::string skin;
};

class ArenaScriptTest : public WorldTest {
protected:
    // The rounds the director reads from the text.
    std::vector<Arena_Director::Round> read(const std::string& text) {
        auto director = std::make_shared<Arena_Director>();
        director->XMLData = Arena_Director::parseScript(text, "test.xml");
        // Runs even when parseScript returned null; the malformed texts depend on that giving zero
        // rounds.
        director->parseXML();
        // Two rounds give 2 * 20 + 240 = 280, and a script with no rounds still gives 240.
        EXPECT_EQ(director->showShieldsLength, static_cast<Int>(director->rounds.size()) * 20 + 240);
        EXPECT_EQ(director->shieldPositions.size(), director->rounds.size());
        EXPECT_EQ(director->shieldScales.size(), director->rounds.size());
        return director->rounds;
    }

    static void expectEntries(const Arena_Director::Round& round, const std::vector<Entry>& expected,
                              const std::string& label) {
        // A size mismatch leaves this helper at once, so round[i] below stays in range; the
        // calling test carries on.
        ASSERT_EQ(round.size(), expected.size()) << label;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Spawner& s = round[i];
            const Entry& e = expected[i];
            const std::string at = label + " entry " + std::to_string(i);
            EXPECT_EQ(s.isTrigger, e.trigger) << at;
            // An attribute missing from the XML is the text "null", so its class is the prefix
            // plus "null". Only a trigger leaves the optional empty, which reads as "-".
            EXPECT_EQ(s.classType.value_or("-"), e.type == "-" ? "-" : ClassRegistry::PACKAGE + e.type) << at;
            EXPECT_EQ(s.spawn_id, e.spawnId) << at;
            EXPECT_EQ(s.timer, e.timer) << at;
            EXPECT_EQ(s.skin.value_or("-"), e.skin) << at;
        }
    }
};

TEST_F(ArenaScriptTest, TopLevelElementsAreRoundsAndTheirChildrenEntries) {
    const struct {
        const char* label;
        const char* text;
        std::vector<std::vector<Entry>> rounds;
    } cases[] = {
        {"no root",
         "<!-- two rounds --><a><e type='Enemy' spawn_id='left' timer='60' skin='Deer2'/></a>\n"
         "<b x='1'>text<f type='Chest' spawn_id='mid' timer='5' skin=''><deeper type='Enemy'/></f></b>",
         {{{false, "Enemy", "left", 60, "Deer2"}}, {{false, "Chest", "mid", 5, ""}}}},
        {"a wrapping root is one round of the wrapped elements",
         "<?xml version='1.0'?><arena><round><e/></round><round/></arena>",
         {{{false, "null", "null", 0, "null"}, {false, "null", "null", 0, "null"}}}},
        {"absent attributes read null",
         "<r><e/><e type='Enemy'/></r>",
         {{{false, "null", "null", 0, "null"}, {false, "Enemy", "null", 0, "null"}}}},
        {"trigger in any letter case",
         "<r><t type='trigger' spawn_id='gate' timer='3' skin='x'/><t type='TrIgGeR' spawn_id='g2'/>"
         "<t type='TRIGGERS' spawn_id='g3'/></r>",
         {{{true, "-", "gate", 3, "-"}, {true, "-", "g2", 0, "-"}, {false, "TRIGGERS", "g3", 0, "null"}}}},
        {"empty rounds count", "<r/><r></r>", {{}, {}}},
        {"empty text", "", {}},
        {"only a comment", "<!-- nothing -->  ", {}},
    };
    for (const auto& c : cases) {
        auto rounds = read(c.text);
        // Stops the test on a wrong round count, which keeps c.rounds[i] in range below.
        ASSERT_EQ(rounds.size(), c.rounds.size()) << c.label;
        for (std::size_t i = 0; i < rounds.size(); ++i) expectEntries(rounds[i], c.rounds[i], c.label);
    }
}

TEST_F(ArenaScriptTest, ATimerThatIsNotAWholeNumberIsZero) {
    // A sign and leading zeros are accepted, but a space, fraction or trailing letter makes the
    // whole text 0. Whole numbers too large for Int are clamped to its limits instead.
    const struct {
        const char* text;
        Int timer;
    } cases[] = {{"60", 60},   {"-3", -3},   {"+4", 4},   {"007", 7},         {"abc", 0},
                 {"1.5", 0},   {"12x", 0},   {" 7", 0},   {"", 0},            {"-", 0},
                 {"null", 0},  {"0x10", 0},  {"1e3", 0},  {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto& c : cases) {
        Spawner s("Enemy", "left", c.text, "");
        EXPECT_EQ(s.timer, c.timer) << "'" << c.text << "'";
    }
}

TEST_F(ArenaScriptTest, AMalformedScriptIsTracedAndReadsAsNoRounds) {
    for (const char* text : {"<r><e></r>", "<r", "</r>", "<r><e type='a/></r>"}) {
        // Without this, the trace left by the previous text would satisfy the check for this one.
        traces.clear();
        EXPECT_EQ(Arena_Director::parseScript(text, "broken.xml"), nullptr) << text;
        EXPECT_TRUE(traced("broken.xml is not well-formed")) << text;
        EXPECT_TRUE(read(text).empty()) << text;
    }
    // Each entry is traced as it is read: type, two spaces, id, three spaces, timer.
    traces.clear();
    // The returned rounds are ignored, as only the trace written during reading matters here.
    read("<r><e type='Enemy' spawn_id='left' timer='9'/></r>");
    EXPECT_TRUE(traced("Enemy  left   9"));
}

}  // namespace
