/*
 * Checks how a talker turns script text into lines, speakers, a callback and quest values.
 * parseScript yields the XMLData, parseXML picks one alternative by its conditions and fills
 * script, who, anims and additionalCallBack, and update opens the conversation. When the talk
 * ends, callBack applies the consequences, runs the named callback and clears parsed. The smaller
 * helpers for conditions, numbers, lists and callback names are also tested alone. Quest, game and
 * conversation values are static, so a test sets those its conditions need on top of what the
 * fixture's SetUp resets.
 */
#include <gtest/gtest.h>

#include "quests/DialogueTestSupport.h"
#include "quests/QuestComplete.h"

#include <pugixml.hpp>

namespace {

using NPCTalkTest = DialogueTest;

// The value is 3 so that the limits 2, 3 and 4 show both sides of each comparison and that "<" and
// ">" are strict.
TEST_F(NPCTalkTest, ConditionItemsFollowTheOperatorAndValueTable) {
    Quests::QUEST_TREEVALE = 3;
    struct Case {
        const char* item;
        bool holds;
    };
    // The rows with a side missing follow a pattern: "=" holds if both the value and the number
    // are missing, "<" holds if only the number is missing, and ">" fails either way. A text value
    // counts as present, so CURRENT_SAVE behaves there as 3 does.
    const Case cases[] = {
        {"QUEST_TREEVALE=3", true},
        {"QUEST_TREEVALE=4", false},
        {"QUEST_TREEVALE=", false},          // value, no number
        {"NO_SUCH_VALUE=", true},            // no value equals no number
        {"NO_SUCH_VALUE=3", false},
        {"QUEST_TREEVALE<4", true},
        {"QUEST_TREEVALE<3", false},
        {"QUEST_TREEVALE<", true},           // value, no number
        {"NO_SUCH_VALUE<4", false},
        {"QUEST_TREEVALE>2", true},
        {"QUEST_TREEVALE>3", false},
        {"QUEST_TREEVALE>", false},
        {"NO_SUCH_VALUE>", false},
        {"QUEST_TREEVALE<=4", false},        // "=" first: the name is "QUEST_TREEVALE<"
        {"QUEST_TREEVALE<=x", true},         // ... no value, no number
        {"QUEST_TREEVALE=3=9", true},        // N is the part up to the next "="
        {" QUEST_TREEVALE=3", false},        // items are not trimmed
        {"QUEST_TREEVALE=0x3", true},
        {"QUEST_TREEVALE=3abc", true},       // reading stops at the first non-digit
        {"QUEST_TREEVALE3", false},          // no operator
        {"", false},
        {"CURRENT_SAVE=", false},            // a text value is no number
        {"CURRENT_SAVE<", true},
    };
    for (const Case& c : cases) EXPECT_EQ(NPCTalk::conditionHolds(c.item), c.holds) << c.item;
    // 0x1F is 1 * 16 + 15 = 31; the prefix and the digits may be in either case.
    Quests::QUEST_TREEVALE = 31;
    EXPECT_TRUE(NPCTalk::conditionHolds("QUEST_TREEVALE=0x1F"));
    EXPECT_TRUE(NPCTalk::conditionHolds("QUEST_TREEVALE=0X1f"));
}

TEST_F(NPCTalkTest, NumbersReadDecimalHexSignsBlanksAndSaturate) {
    struct Case {
        const char* text;
        std::optional<Int> value;
    };
    // Leading blanks and one sign are accepted, and reading ends at the first character that
    // doesn't fit, so "+5x" is 5. Without any digit there is no number, which is not the same as
    // 0: "0x" and "-" give nullopt. Values beyond 32 bits stop at the nearest limit instead of
    // wrapping. The lowest one is written as -2147483647 - 1 because 2147483648 alone does not fit
    // an int.
    const Case cases[] = {
        {"42", 42},     {"  -7", -7},   {"+5x", 5},     {"0x1F", 31},         {"0x", std::nullopt},
        {"x1", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"-0x10", -16},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"007", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(NPCTalk::readNumber(c.text), c.value) << c.text;
}

TEST_F(NPCTalkTest, ListsSplitAtEverySeparatorAndKeepBlanks) {
    EXPECT_EQ(NPCTalk::split("a/ b/c", "/"), (std::vector<std::string>{"a", " b", "c"}));
    // The separator is matched as a whole string, so with "/ " the bare slash in "b/c" does not
    // split.
    EXPECT_EQ(NPCTalk::split("a/ b/c", "/ "), (std::vector<std::string>{"a", "b/c"}));
    EXPECT_EQ(NPCTalk::split("", ","), (std::vector<std::string>{""}));
    // A trailing separator leaves an empty last item. In a conditions list that item does not
    // hold, so the whole alternative fails.
    EXPECT_EQ(NPCTalk::split("A=1,", ","), (std::vector<std::string>{"A=1", ""}));
    EXPECT_EQ(NPCTalk::scriptPath("port/skeleton", ""), NPCTalk::scriptPath("skeleton", "port"));
}

// With the value at 2, a is passed over for having no conditions, b for the empty item after its
// comma and c for having no script. d is the first that holds and has lines; e would hold too but
// comes later.
TEST_F(NPCTalkTest, TheFirstHoldingAlternativeWithAScriptIsChosen) {
    Quests::QUEST_TREEVALE = 2;
    auto t = talker<NPCTalk>(R"(<r>
        <a consequence="QUEST_HAT=1"><script text="never" who="this"/></a>
        <b conditions="QUEST_TREEVALE=2," consequence="QUEST_HAT=2"><script text="trailing comma" who="this"/></b>
        <c conditions="QUEST_TREEVALE>1" consequence="QUEST_HAT=3" callBack="questComplete"/>
        <d conditions="QUEST_TREEVALE=2" consequence="QUEST_HAT=4,QUEST_HAT=5"><script text="one/ two/three" who="this/ player/ this/this" anim="talk/ _"/></d>
        <e conditions="QUEST_TREEVALE=2"><script text="later" who="this"/></e>
    </r>)");
    // The player must exist before parseXML, which resolves the names in who to objects.
    addPlayer(1000, 0, 0);
    t->parseXML();
    EXPECT_TRUE(t->parsed);
    ASSERT_TRUE(t->script);
    EXPECT_EQ(*t->script, (std::vector<std::string>{"one", " two", "three"}));
    ASSERT_EQ(t->who.size(), 3u);  // "this/this": a bare slash joins two names
    EXPECT_EQ(t->who[0], t);
    EXPECT_EQ(t->who[1], player);
    EXPECT_EQ(t->who[2], nullptr);
    EXPECT_EQ(*t->anims, (std::vector<std::string>{"talk", "_"}));
    // The childless alternative's callback is replaced by the later one's (none).
    EXPECT_FALSE(t->additionalCallBack);
    // Consequences run from left to right, so QUEST_HAT becomes 4 and then 5. Neither c's 3 nor e
    // is applied.
    t->callBack();
    EXPECT_EQ(Quests::QUEST_HAT, 5);
    EXPECT_FALSE(t->parsed);
}

// The fixed names stand for scene objects; when the object is not in the
// place the name names nobody, even when a character happens to bear it.
TEST_F(NPCTalkTest, AFixedSpeakerNameWithoutItsObjectNamesNobody) {
    const char* fixed[] = {"father",       "mrbtutorial",   "mrbtreevale",   "escape_rock",    "questpig",
                           "questfarmerjoe", "questassassinate", "escape_papa_rock", "escape_cat", "small_dino",
                           "kingdino",     "piratelady",    "fireworks",     "selfdestruct",   "mainframeplan",
                           "mrbwastelands", "lady_pancake", "quest_shells",  "escort_crab",    "pirateboss",
                           "pirateboss_mrb", "wastelandsboss_mrb"};
    auto t = talker<NPCTalk>("<r/>");
    for (const char* name : fixed) {
        // Each namesake goes straight into the NPC list and is taken out again, so one name is
        // tested at a time.
        auto namesake = std::make_shared<NPC>();
        namesake->name = name;
        NPC::NPCs.push_back(namesake);
        EXPECT_EQ(t->whoByName(name), nullptr) << name;
        NPC::NPCs.pop_back();
    }
    // Any other name is a character's.
    auto oldman = std::make_shared<NPC>();
    oldman->name = "oldman";
    NPC::NPCs.push_back(oldman);
    // This lookup succeeds through the same list, so the nulls above do not come from a list that
    // is never searched.
    EXPECT_EQ(t->whoByName("oldman"), oldman);
    NPC::NPCs.pop_back();
}

TEST_F(NPCTalkTest, AChildlessAlternativeKeepsItsCallbackUntilReplacedAndLeavesTheTalkerSilent) {
    Quests::QUEST_TREEVALE = 2;
    auto t = talker<NPCTalk>(R"(<r><a conditions="QUEST_TREEVALE=2" consequence="QUEST_HAT=7" callBack="questComplete"/></r>)");
    // The player stands on the talker's own spot, so distance cannot be what keeps it silent.
    addPlayer(0, 0, 0);
    t->update();
    EXPECT_TRUE(t->parsed);
    EXPECT_FALSE(t->script);
    EXPECT_FALSE(Conversation::inConversation);
    ASSERT_TRUE(t->additionalCallBack);
    t->callBack();
    EXPECT_NE(Game::questComplete, nullptr);
    EXPECT_EQ(Quests::QUEST_HAT, 7);
}

// The savings crab's "take this diamond": the count shows it at once.
TEST_F(NPCTalkTest, TheBanksRewardGivesItsDiamond) {
    // The reward is measured against the count found here, and both quest values are put back at
    // the end.
    const Int diamonds = Quests::DIAMONDS;
    Quests::QUEST_CRABLANTIS_ESCORT = 1;
    auto t = talker<NPCTalk>(
        R"(<r><a conditions="QUEST_CRABLANTIS_ESCORT=1" consequence="QUEST_CRABLANTIS_ESCORT=3" callBack="crabReward"/></r>)");
    addPlayer(0, 0, 0);
    t->update();
    ASSERT_TRUE(t->additionalCallBack);
    t->callBack();
    EXPECT_EQ(Quests::DIAMONDS, diamonds + 1);
    EXPECT_EQ(Quests::QUEST_CRABLANTIS_ESCORT, 3);
    EXPECT_NE(Game::questComplete, nullptr);
    Quests::DIAMONDS = diamonds;
    Quests::QUEST_CRABLANTIS_ESCORT = 0;
}

// The first list is found on both classes, the second only on NPC. A name that is not known, or an
// empty one, gives an empty callback, so callers have to test the result before calling it.
TEST_F(NPCTalkTest, CallbacksAreFoundByNameOnTheTalkerAndItsBase) {
    auto plain = talker<NPCTalk>("<r/>");
    auto npc = talker<NPC>("<r/>");
    for (const char* name : {"endPirateBossBattle", "questComplete", "crabReward", "activateWastelandsBoss",
                             "giveBaconToSkeleton", "chooseUberTown", "endUberTownDecision", "respondUberChoice"}) {
        EXPECT_TRUE(plain->findCallBack(name)) << name;
        EXPECT_TRUE(npc->findCallBack(name)) << name;
    }
    for (const char* name : {"foxMakePotion", "readRansomNote", "giveOldManMagazine", "oldManLookAtMagazines",
                             "parseAndSpeak", "testCallback", "startConversation", "purchaseInfo"}) {
        EXPECT_FALSE(plain->findCallBack(name)) << name;
        EXPECT_TRUE(npc->findCallBack(name)) << name;
    }
    EXPECT_FALSE(npc->findCallBack("parseXML2"));
    EXPECT_FALSE(npc->findCallBack(""));
    npc->findCallBack("testCallback")();
    EXPECT_TRUE(traced("==============CALL BACK WORKED!==============="));
    // SetUp left the level at 1 and both timers at 0, so the values below come from this call.
    plain->findCallBack("endPirateBossBattle")();
    EXPECT_EQ(Game::currentLevel, 900);
    EXPECT_EQ(Game::exitTimer, 60);
    // The closing talk's bars (and so no HUD) last until the screen changes.
    EXPECT_EQ(Game::letterBoxDir, 1);
    EXPECT_GT(Game::letterBoxTimer, Game::exitTimer);
}

TEST_F(NPCTalkTest, APlainTalkerSpeaksOnceWhenThePlayerComesStrictlyInRange) {
    Map::inTown = 1;
    auto t = talker<NPCTalk>(R"(<r><a conditions="QUEST_TREEVALE=0" consequence="QUEST_HAT=1"><script text="hi" who="this"/></a></r>)",
                             1000, 0, 400);
    addPlayer(1250, 0, 400);  // exactly 250 away: out of range
    t->update();
    EXPECT_FALSE(t->spoken);
    // 1249 - 1000 = 249, just under the limit of 250; z is equal on both sides, so x alone
    // decides.
    player->x = 1249;
    t->update();
    EXPECT_TRUE(t->spoken);
    EXPECT_TRUE(Conversation::inConversation);
    EXPECT_EQ(t->target, player);
    // Ending the conversation runs the talker's callBack, which sets QUEST_HAT and clears parsed.
    // The player stays in range and the condition still holds for the second update.
    Game::conversation->end();
    EXPECT_EQ(Quests::QUEST_HAT, 1);
    EXPECT_FALSE(t->parsed);
    Quests::QUEST_HAT = 0;
    t->update();
    EXPECT_FALSE(Conversation::inConversation);  // spoken never resets
}

TEST_F(NPCTalkTest, ScriptFilesAreReadByNameAndFolderAndBadOnesAreReported) {
    auto t = std::make_shared<NPCTalk>();
    Sprites::add(t, true, false, 0, 0, 0);
    // No properties are set here, so start falls back to the script "farmer".
    t->start();
    EXPECT_EQ(t->_xmlfile, "farmer");
    EXPECT_NE(t->XMLData, nullptr);
    EXPECT_FALSE(t->visible);

    auto missing = std::make_shared<NPCTalk>();
    (*missing->properties)["Script"] = "nowhere";
    (*missing->properties)["Script Folder"] = "treevale";
    // A file that cannot be read leaves XMLData null and traces the path built from folder and
    // name; start does not throw.
    missing->start();
    EXPECT_EQ(missing->XMLData, nullptr);
    EXPECT_TRUE(traced("scripts/treevale/nowhere.xml"));
    addPlayer(0, 0, 0);
    missing->update();  // silent, no crash
    EXPECT_FALSE(missing->script);

    // Malformed text throws instead, and the message must carry the name passed as second
    // argument, since the text alone does not tell which script is broken.
    try {
        NPCTalk::parseScript("<r><a conditions=", "scripts/bad.xml");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("scripts/bad.xml"), std::string::npos);
    }
}

}  // namespace

namespace {

TEST_F(NPCTalkTest, EveryShippedScriptReadsAndNamesOnlyKnownCallbacks) {
    // The paths are listed by hand, so a new script is checked only once it is added here.
    const std::vector<std::string> scripts = {"scripts/farmer.xml", "scripts/treevale/welcome.xml",
                                              "scripts/treevale/mailman.xml", "scripts/treevale/oldman.xml"};
    // An NPC is used because it finds its own callbacks as well as those of the plain talker.
    auto npc = std::make_shared<NPC>();
    for (const auto& path : scripts) {
        // The document has to stay alive through the loop: pugixml nodes are only handles into it.
        auto document = NPCTalk::readScript(path);
        ASSERT_NE(document, nullptr) << path;
        int alternatives = 0;
        for (auto alternative : document->document_element().children()) {
            ++alternatives;
            const std::string name = alternative.attribute("callBack").as_string();
            if (!name.empty()) {
                EXPECT_TRUE(npc->findCallBack(name)) << path << " " << name;
            }
        }
        // Without this count a script with an empty root would pass with nothing checked.
        EXPECT_GT(alternatives, 0) << path;
    }
}

}  // namespace
