#include <functional>

#include <gtest/gtest.h>

#include "effects/ControlInstruction.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/ItemToBag.h"
#include "quests/DialogueTestSupport.h"
#include "quests/QuestComplete.h"
#include "quests/QuestRansomNote.h"
#include "quests/Town_auto_conversation.h"
#include "skeletal/runtime/Rig.h"
#include "ui/NewLocation.h"
#include "world/Levels.h"

namespace {

const char* const SIMPLE = R"(<r><a conditions="QUEST_TREEVALE=0" consequence="QUEST_HAT=1"><script text="hello" who="this"/></a></r>)";

class NPCTest : public DialogueTest {
protected:
    // A started character with a skeleton, the given properties and script.
    std::shared_ptr<NPC> character(std::map<std::string, std::string> props, const char* script = SIMPLE,
                                   Float x = 1000, Float z = 400) {
        auto npc = std::make_shared<NPC>();
        for (const auto& [key, value] : props) (*npc->properties)[key] = value;
        Sprites::add(npc, true, false, x, 0, z);
        npc->start();
        // Where the test wants it, whatever start lowered or offset.
        npc->x = x;
        npc->y = 0;
        npc->z = z;
        npc->XMLData = NPCTalk::parseScript(script, "test");
        npc->parsed = false;
        return npc;
    }
};

TEST_F(NPCTest, ThePromptRangeIsStrictAndDependsOnTheKindOfPlace) {
    const struct {
        Int inTown;
        Float dx, dz;
        bool prompt;
    } cases[] = {
        {0, 150, 0, false}, {0, 149, 0, true}, {0, 0, 75, false}, {0, 0, 74, true},
        {1, 250, 0, false}, {1, 249, 0, true}, {1, 0, 175, false}, {1, 0, 174, true},
    };
    for (const auto& c : cases) {
        Map::inTown = c.inTown;
        auto npc = character({{"Rig", "oldman"}});
        addPlayer(1000 + c.dx, 0, 400 + c.dz);
        npc->update();
        const std::string row = std::to_string(c.inTown) + " " + std::to_string(c.dx) + " " + std::to_string(c.dz);
        EXPECT_EQ(npc->showInstruction, c.prompt) << row;
        EXPECT_EQ(npc->controlinstruction != nullptr, c.prompt) << row;
        EXPECT_EQ(npc->reParseAfterConversation, c.prompt) << row;
        Sprites::start();
    }
}

TEST_F(NPCTest, HoldingATalksAtOnceAndThePromptWaitsUntilThePlayerHasWalkedAway) {
    Map::inTown = 1;
    auto npc = character({{"Rig", "oldman"}, {"Name", "old_man"}});
    addPlayer(1100, 0, 400);
    holdA(true);
    npc->update();
    EXPECT_TRUE(Conversation::inConversation);
    EXPECT_EQ(npc->state, Sprites::STATE_IN_CONVERSATION);
    EXPECT_EQ(player->state, Sprites::STATE_PLAYER_TOWN_WALK_TO);
    EXPECT_EQ(player->targetX, 1160);  // conversationX to the right of the character
    EXPECT_EQ(player->targetY, 410);
    EXPECT_EQ(player->facing, 1);  // it walks to its place first
    for (int i = 0; i < 60 && player->state == Sprites::STATE_PLAYER_TOWN_WALK_TO; ++i) player->update();
    EXPECT_EQ(player->state, Sprites::STATE_IN_CONVERSATION);
    EXPECT_EQ(player->facing, -1);  // then turns to the character
    Game::conversation->end();
    EXPECT_EQ(Quests::QUEST_HAT, 1);
    EXPECT_EQ(npc->state, Sprites::STATE_IDLE);
    Quests::QUEST_HAT = 0;
    npc->update();
    EXPECT_FALSE(Conversation::inConversation);  // target set: no prompt, no talk
    EXPECT_EQ(npc->target, player);
    player->x = 1219;
    npc->update();
    EXPECT_EQ(npc->target, player);
    player->x = 1221;
    npc->update();
    EXPECT_EQ(npc->target, nullptr);
    player->x = 1100;
    npc->update();
    EXPECT_TRUE(Conversation::inConversation);
}

TEST_F(NPCTest, NoPromptWhileAWheelIsOpenOrAPlayerEntersTown) {
    Map::inTown = 1;
    auto npc = character({{"Rig", "oldman"}});
    addPlayer(1100, 0, 400);
    OptionWheel::inOptionWheel = true;
    npc->update();
    EXPECT_FALSE(npc->showInstruction);
    OptionWheel::inOptionWheel = false;
    player->state = Sprites::STATE_ENTER_TOWN;
    npc->update();
    EXPECT_FALSE(npc->showInstruction);
}

TEST_F(NPCTest, TurningWaitsFifteenFramesThatAddUpAcrossSpells) {
    Map::inTown = 1;
    auto npc = character({{"Rig", "oldman"}}, "<r/>");
    addPlayer(1500, 0, 400);  // right of the character: it wants to face -1
    npc->facing = 1;
    for (int i = 0; i < 10; ++i) npc->update();
    EXPECT_EQ(npc->turnTimer, 10);
    player->x = 500;  // now it faces the right way: the count is kept
    for (int i = 0; i < 5; ++i) npc->update();
    EXPECT_EQ(npc->turnTimer, 10);
    player->x = 1500;
    for (int i = 0; i < 5; ++i) npc->update();
    EXPECT_EQ(npc->facing, 1);
    npc->update();
    EXPECT_EQ(npc->facing, -1);
    EXPECT_EQ(npc->turnTimer, 0);
}

TEST_F(NPCTest, PropertiesGiveScaleFacingFlipNameAndOffsets) {
    Map::inTown = 0;
    EXPECT_EQ((*std::make_shared<NPC>()->properties)["Scale"], "0.6");
    Map::inTown = 1;
    EXPECT_EQ((*std::make_shared<NPC>()->properties)["Scale"], "1");
    auto fixed = character({{"Rig", "oldman"}, {"Always face player[b]", "false"}, {"Flip[b]", "true"},
                            {"Name", "bob"}, {"X offset", "10"}, {"Z offset", "-5"}});
    EXPECT_FALSE(fixed->facePlayer);
    EXPECT_FALSE(fixed->flip);
    EXPECT_EQ(fixed->facing, -1);
    auto flipped = character({{"Rig", "oldman"}, {"Flip[b]", "true"}});
    EXPECT_TRUE(flipped->flip);
    EXPECT_EQ(NPC::getNPCByName("bob"), fixed);
    auto invisible = character({{"Name", "ghost"}});
    EXPECT_FALSE(invisible->visible);
    EXPECT_EQ(invisible->rig, nullptr);
    EXPECT_EQ(NPC::getNPCByName("ghost"), invisible);  // still a speaker
    auto twin = character({{"Name", "bob"}});
    EXPECT_EQ(NPC::getNPCByName("bob"), fixed);
    Sprites::clear(fixed->index);
    EXPECT_EQ(NPC::getNPCByName("bob"), twin);
}

// The mark says a character has news: lines that give something (a quest
// value or a callback). Idle talk, a silent consequence and a hidden
// character show none; once the talk is had, its consequence picks another
// alternative and the mark goes.
TEST_F(NPCTest, TheMarkShowsNewsUntilItsTalkIsHad) {
    Map::inTown = 1;
    const struct {
        const char* script;
        bool visible;
        bool marked;
    } cases[] = {
        {SIMPLE, true, true},
        {SIMPLE, false, false},
        {R"(<r><a conditions="QUEST_HAT=0"><script text="nice weather" who="this"/></a></r>)", true, false},
        {R"(<r><a conditions="QUEST_HAT=0" consequence="QUEST_HAT=1"><script text="" who="this"/></a></r>)", true, false},
        {R"(<r><a conditions="QUEST_HAT=0" callBack="testCallback"><script text="look" who="this"/></a></r>)", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto npc = character({{"Rig", "oldman"}}, c.script);
        addPlayer(3000, 0, 400);
        npc->update();
        npc->update();
        npc->visible = c.visible;
        pack->draws.clear();
        npc->draw();
        EXPECT_EQ(pack->draws.size(), c.marked ? 1u : 0u);
        Sprites::start();
    }
    // Talked to, the character has nothing more to say: its news picked
    // another alternative.
    auto npc = character({{"Rig", "oldman"}, {"Name", "old_man"}},
                         R"(<r><a conditions="QUEST_HAT=0" consequence="QUEST_HAT=1"><script text="news" who="this"/></a>)"
                         R"(<b conditions="QUEST_HAT=1"><script text="as I said" who="this"/></b></r>)");
    addPlayer(1100, 0, 400);
    npc->update();
    EXPECT_TRUE(npc->hasNews());
    holdA(true);
    npc->update();
    ASSERT_TRUE(Conversation::inConversation);
    Game::conversation->end();
    npc->update();
    EXPECT_FALSE(npc->hasNews());
    pack->draws.clear();
    npc->draw();
    EXPECT_TRUE(pack->draws.empty());
}

// After a talk the character answers again from either side once the button
// has been let go and pressed anew, walking away first or not.
// After a talk a press beside the character talks again from either side,
// but not one still held from the last line nor one that lands as the box
// closes (a player hurrying through the lines), and a farther character in
// range takes neither.
TEST_F(NPCTest, AfterATalkAFreshPressBesideTheCharacterTalksAgainFromEitherSide) {
    Map::inTown = 1;
    auto npc = character({{"Rig", "oldman"}, {"Name", "old_man"}},
                         R"(<r><a conditions="QUEST_HAT=0"><script text="hello" who="this"/></a></r>)");
    auto farther = character({{"Rig", "oldman"}, {"Name", "farmer"}},
                             R"(<r><a conditions="QUEST_HAT=0"><script text="turnips" who="this"/></a></r>)", 1000, 560);
    addPlayer(1100, 0, 400);
    for (Float side : {1.0, -1.0, 1.0}) {
        SCOPED_TRACE(side);
        player->x = npc->x + side * 120;
        player->changeState(Sprites::STATE_IDLE);
        holdA(true);
        npc->update();
        ASSERT_TRUE(Conversation::inConversation);
        ASSERT_EQ(Conversation::whoSay.front(), npc);
        Game::conversation->end();
        // Still held from the last line, let go and pressed again as the
        // box closes: nothing starts, with this character or the other.
        for (int frame = 0; frame < NPC::TALK_AGAIN_FRAMES; ++frame) {
            holdA(frame < 3 || frame > NPC::TALK_AGAIN_FRAMES - 5);
            npc->update();
            farther->update();
            ASSERT_FALSE(Conversation::inConversation) << "frame " << frame;
        }
        holdA(false);
        npc->update();
        EXPECT_EQ(npc->target, nullptr);
        npc->update();
        farther->update();
        EXPECT_TRUE(npc->showInstruction) << "the prompt is back beside it";
        EXPECT_FALSE(farther->showInstruction);
    }
}

// Two characters in range: only the nearer shows the prompt and answers the
// button, and the talk is the one whose prompt showed; stepping over to the
// other one hands the prompt over.
TEST_F(NPCTest, OfTwoCharactersInRangeOnlyTheNearerPromptsAndAnswers) {
    Map::inTown = 1;
    auto farmer = character({{"Rig", "oldman"}, {"Name", "farmer"}},
                            R"(<r><a conditions="QUEST_HAT=0"><script text="turnips" who="this"/></a></r>)", 1000, 400);
    auto girl = character({{"Rig", "oldman"}, {"Name", "girl"}},
                          R"(<r><a conditions="QUEST_HAT=0"><script text="pies" who="this"/></a></r>)", 1200, 500);
    addPlayer(1150, 0, 480);
    // Each chooses its lines on its first frame; from the next on they agree.
    for (int frame = 0; frame < 2; ++frame) {
        farmer->update();
        girl->update();
    }
    EXPECT_FALSE(farmer->showInstruction);
    EXPECT_TRUE(girl->showInstruction);
    holdA(true);
    farmer->update();
    EXPECT_FALSE(Conversation::inConversation) << "the farmer answered for the girl";
    girl->update();
    ASSERT_TRUE(Conversation::inConversation);
    ASSERT_FALSE(Conversation::whoSay.empty());
    EXPECT_EQ(Conversation::whoSay.front(), girl);
    Game::conversation->end();
    holdA(false);
    girl->update();
    player->x = 1050;
    player->z = 410;
    farmer->update();
    girl->update();
    EXPECT_TRUE(farmer->showInstruction);
    EXPECT_FALSE(girl->showInstruction);
}

// A talk that opens a new area ends under the new-area banner: the character
// just talked to, standing by, offers no talk again until the banner is gone
// (its prompt popped back half a second after the box closed, under the
// banner); then a fresh press talks again as before.
TEST_F(NPCTest, AfterATalkTheCharacterWaitsOutTheNewAreaBanner) {
    Map::inTown = 1;
    auto npc = character({{"Rig", "oldman"}, {"Name", "old_man"}},
                         R"(<r><a conditions="QUEST_HAT=0"><script text="hello" who="this"/></a></r>)");
    addPlayer(1120, 0, 400);
    holdA(true);
    npc->update();
    ASSERT_TRUE(Conversation::inConversation);
    holdA(false);
    Game::conversation->end();
    Game::newLocation = std::make_shared<NewLocation>();
    for (int frame = 0; frame < 3 * NPC::TALK_AGAIN_FRAMES; ++frame) {
        npc->update();
        if (npc->controlinstruction) npc->controlinstruction->update();
        ASSERT_FALSE(npc->showInstruction) << "frame " << frame;
        // The prompt of the press that started the talk shrinks away.
        ASSERT_TRUE(!npc->controlinstruction || npc->controlinstruction->state == Sprites::STATE_OFF ||
                    npc->controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
            << "frame " << frame;
    }
    Game::newLocation->clear();
    Game::newLocation = nullptr;
    npc->update();
    npc->update();
    EXPECT_TRUE(npc->showInstruction) << "the banner gone, the prompt is back";
    holdA(true);
    npc->update();
    EXPECT_TRUE(Conversation::inConversation);
    holdA(false);
    Game::conversation->end();
}

// The prompt means the button talks: whatever holds the press (another
// talk, a wheel, a nearer character, the character hidden or out of reach),
// a character shows its prompt exactly while a press would start its talk,
// and a prompt that was up when the press stopped counting goes.
TEST_F(NPCTest, ThePromptShowsExactlyWhileAPressStartsTheTalk) {
    Map::inTown = 1;
    const char* const talk = R"(<r><a conditions="QUEST_HAT=0"><script text="hello" who="this"/></a></r>)";
    const struct {
        const char* what;
        std::function<void(NPC& npc, Player& p)> then;
    } cases[] = {
        {"beside it", [](NPC&, Player&) {}},
        {"out of reach to the north", [](NPC& npc, Player& p) { p.z = npc.z - NPC::TOWN_TALK_Z - 5; }},
        {"another talk running", [](NPC&, Player&) { Conversation::inConversation = true; }},
        {"a wheel open", [](NPC&, Player&) { OptionWheel::inOptionWheel = true; }},
        {"the character hidden", [](NPC& npc, Player&) { npc.visible = false; }},
        {"a nearer character steps in",
         [this, talk](NPC&, Player& p) {
             auto nearer = character({{"Rig", "oldman"}, {"Name", "nearer"}}, talk, p.x + 10, p.z);
             nearer->update();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto npc = character({{"Rig", "oldman"}, {"Name", "old_man"}}, talk);
        addPlayer(1100, 0, 400);
        holdA(false);
        for (int frame = 0; frame < 3; ++frame) npc->update();
        ASSERT_TRUE(npc->controlinstruction) << "in reach, its prompt is up";
        c.then(*npc, *player);
        for (int frame = 0; frame < 40; ++frame) {
            npc->update();
            if (npc->controlinstruction) npc->controlinstruction->update();
        }
        const bool promptUp = npc->controlinstruction && npc->controlinstruction->state != Sprites::STATE_OFF &&
                              npc->controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
        holdA(true);
        npc->update();
        const bool talked = npc->state == Sprites::STATE_IN_CONVERSATION;
        EXPECT_EQ(promptUp, talked) << "prompt " << promptUp << ", talk " << talked;
        EXPECT_EQ(npc->talkable(), false) << "once talking, no more";
        holdA(false);
        if (Game::conversation->rig) Game::conversation->end();
        Conversation::inConversation = false;
        OptionWheel::inOptionWheel = false;
        Sprites::clearAll();
        NPC::NPCs.clear();
    }
}

TEST_F(NPCTest, AnEmptyFirstLineAppliesTheConsequencesWithoutADialogue) {
    Map::inTown = 1;
    auto npc = character({{"Rig", "oldman"}},
                         R"(<r><a conditions="QUEST_HAT=0" consequence="QUEST_HAT=3"><script text="" who="this"/></a></r>)");
    addPlayer(1100, 0, 400);
    holdA(true);
    npc->update();
    EXPECT_FALSE(Conversation::inConversation);
    EXPECT_EQ(Quests::QUEST_HAT, 3);
}

TEST_F(NPCTest, TreevaleCharactersFollowTheirQuestValues) {
    Map::place = 901;
    Map::inTown = 1;
    const struct {
        const char* rig;
        Int oldman, farmer;
        const char* animation;
        bool facePlayer, visible;
    } cases[] = {
        {"mailman", 3, 0, "animation", true, true}, {"mailman", 4, 0, "lick", false, true},
        {"oldman", 5, 0, "animation", true, true},  {"oldman", 6, 0, "read", false, true},
        {"farmerjoe", 0, 1, "animation", true, false}, {"farmerjoe", 0, 2, "married", false, true},
    };
    for (const auto& c : cases) {
        Quests::QUEST_TREEVALE_OLDMAN = c.oldman;
        Quests::QUEST_TREEVALE_FARMER = c.farmer;
        auto npc = character({{"Rig", c.rig}}, "<r/>");
        npc->update();
        EXPECT_EQ(npc->rig->currentAnimation(), c.animation) << c.rig << c.oldman << c.farmer;
        EXPECT_EQ(npc->facePlayer, c.facePlayer) << c.rig << c.oldman << c.farmer;
        EXPECT_EQ(npc->visible, c.visible) << c.rig << c.oldman << c.farmer;
    }
    // Hidden for good: the farmer stays hidden when his value moves on.
    Quests::QUEST_TREEVALE_FARMER = 1;
    auto farmer = character({{"Rig", "farmerjoe"}}, "<r/>");
    farmer->update();
    Quests::QUEST_TREEVALE_FARMER = 2;
    farmer->update();
    EXPECT_FALSE(farmer->visible);
    // The old man pulling out his magazines is not switched to "read" early.
    Quests::QUEST_TREEVALE_OLDMAN = 6;
    auto oldman = character({{"Rig", "oldman"}}, "<r/>");
    oldman->oldManLookAtMagazines();
    oldman->update();
    EXPECT_EQ(oldman->rig->currentAnimation(), "pullout");
    EXPECT_FALSE(oldman->facePlayer);
}

// The lighthouse's people: the granny idles with the villain's note (the
// note in her hand, no cage) only once the first three forest sets are all
// done; the fox's brew ends with the potion in the main player's bag on the
// 150th frame of "givepotion", and only once.
TEST_F(NPCTest, TheLighthouseGrannyHoldsTheNoteAndTheFoxHandsOverItsPotion) {
    Map::place = 903;
    Map::inTown = 1;
    Quests::QUEST_TREEVALE = 3;
    addPlayer(0, 0, 300);
    for (Int third : {-1, 0, 1}) {
        Quests::LEVEL_101 = Quests::LEVEL_102 = 1;
        Quests::LEVEL_103 = third;
        auto granny = character({{"Rig", "treevalegranny"}, {"Name", "granny"}}, "<r/>");
        granny->update();
        granny->update();
        const bool holding = third > 0;
        EXPECT_EQ(granny->rig->currentAnimation(), holding ? "ransomnote" : "animation") << third;
        EXPECT_EQ(granny->rig->getSlotAttachment("note"), holding ? "letter" : "null") << third;
        EXPECT_EQ(granny->rig->getSlotAttachment("cage"), "null") << "a free granny stands in no cage";
        granny->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }

    auto fox = character({{"Rig", "friendlyfox"}, {"Name", "friendly_fox"}, {"Script", "potionfox"}}, "<r/>");
    ASSERT_TRUE(fox->rig->hasAnimation("givepotion"));
    const auto bag = [&] {
        auto held = player->inventory->getInventoryItem(Inventory::ITEM_POTION_INVINCIBLE);
        return held ? held->ammo : 0;
    };
    const auto flying = [] {
        int n = 0;
        for (const auto& o : Sprites::sprite) n += std::dynamic_pointer_cast<ItemToBag>(o) != nullptr;
        return n;
    };
    fox->foxMakePotion();
    EXPECT_EQ(fox->rig->currentAnimation(), "makepotion");
    for (int i = 0; i < 600 && fox->rig->currentAnimation() != "givepotion"; ++i) fox->update();
    ASSERT_EQ(fox->rig->currentAnimation(), "givepotion");
    EXPECT_EQ(fox->specialTimer, 1);
    for (int i = 1; i < NPC::POTION_FRAME - 1; ++i) fox->update();
    EXPECT_EQ(bag(), 0) << "149 frames of the hand-over give nothing";
    EXPECT_EQ(flying(), 0);
    fox->update();
    EXPECT_EQ(bag(), 1);
    EXPECT_EQ(flying(), 1);
    fox->foxMakePotion();
    for (int i = 0; i < 600; ++i) fox->update();
    EXPECT_EQ(bag(), 1) << "one potion a visit";
}

TEST_F(NPCTest, OtherPlacesHideOrDressCharactersByTheirValues) {
    const struct {
        Int place;
        const char* rig;
        Int crablantis;
        bool visible;
    } crab[] = {{913, "crabwithpet", 0, true}, {913, "crabwithpet", 1, false}, {913, "crabwithpet", 4, false},
                {913, "crabwithpet", 5, true}, {915, "crabwithpet", 4, true},  {915, "crabwithpet", 5, false}};
    for (const auto& c : crab) {
        Map::place = c.place;
        Quests::QUEST_CRABLANTIS = c.crablantis;
        auto npc = std::make_shared<NPC>();
        (*npc->properties)["Rig"] = c.rig;
        npc->specialCasePreStart();
        EXPECT_EQ(npc->visible, c.visible) << c.place << " " << c.crablantis;
    }
    Map::place = 911;
    for (Int mrb : {1, 2}) {
        Quests::QUEST_WASTELAND_MRB = mrb;
        auto npc = std::make_shared<NPC>();
        (*npc->properties)["Rig"] = "mrb";
        npc->specialCasePreStart();
        EXPECT_EQ(npc->defaultAnimation, mrb == 2 ? "workingonbee" : "idle");
        EXPECT_EQ((*npc->properties)["Always face player[b]"], mrb == 2 ? "false" : "true");
    }
    Map::place = 905;
    addPlayer(0, 0, 0);
    for (Int hat : {0, 9}) {
        Quests::QUEST_PIRATE_WHALE_HAT = hat;
        Quests::QUEST_PIRATE_WHALE_NEW_HAT = 0;
        auto npc = std::make_shared<NPC>();
        (*npc->properties)["Rig"] = "whale";
        npc->specialCases();
        EXPECT_EQ(npc->whaleHat, hat > 0);
        EXPECT_EQ(npc->whaleHatCount, hat > 0 ? 6 : 0);
        EXPECT_EQ(Quests::QUEST_PIRATE_WHALE_NEW_HAT, hat > 0 ? 1 : 0);
    }
    Map::place = 909;
    auto king = std::make_shared<NPC>();
    (*king->properties)["Rig"] = "dinoking";
    king->specialCases();
    EXPECT_EQ(king->conversationX, 240);
    EXPECT_EQ(king->conversationY, 80);
}

TEST_F(NPCTest, CallbacksOpenWheelsAndOverlaysAndNeverTakeBelowZero) {
    Map::place = 901;
    auto npc = character({{"Rig", "oldman"}});
    npc->giveOldManMagazine();
    ASSERT_NE(Game::optionwheel, nullptr);
    EXPECT_EQ(Game::optionwheel->text, "Give magazines?");
    EXPECT_EQ(Game::optionwheel->variable, "QUEST_TREEVALE_OLDMAN");
    EXPECT_TRUE(Game::optionwheel->option1callBack);
    EXPECT_FALSE(Game::optionwheel->option2callBack);
    Quests::QUEST_TREEVALE = 3;
    npc->readRansomNote();
    EXPECT_NE(Game::ransomNote, nullptr);
    EXPECT_EQ(Quests::QUEST_TREEVALE, 4);
    Quests::CURRENT_RUBIES = 3;
    npc->goToWastelandsBoss();
    EXPECT_EQ(Quests::CURRENT_RUBIES, 0);
    EXPECT_EQ(Game::currentLevel, 924);
    EXPECT_EQ(Game::exitTimer, 180);
    Random::seed(1);
    Quests::QUEST_WASTELAND_SMALLDINOCONVO = 0;
    npc->chanceToIntimidate();
    EXPECT_TRUE(Quests::QUEST_WASTELAND_SMALLDINOCONVO == 2 || Quests::QUEST_WASTELAND_SMALLDINOCONVO == 3);
}

// ---- the town trigger -------------------------------------------------------

class TownTriggerTest : public NPCTest {
protected:
    std::shared_ptr<Town_auto_conversation> trigger;
    std::shared_ptr<NPC> oldman;

    void SetUp() override {
        NPCTest::SetUp();
        Map::place = 901;
        Map::inTown = 1;
        oldman = character({{"Rig", "oldman"}, {"Name", "old_man"}},
                           R"(<r><a conditions="QUEST_TREEVALE>0"><script text="over here" who="this"/></a></r>)", 2000, 300);
        trigger = std::make_shared<Town_auto_conversation>();
        Sprites::add(trigger, true, true, 400, 0, 400);
        trigger->x = 400;
    }
};

TEST_F(TownTriggerTest, FiresOnceWithinEightyPixelsInXWhileTheTownsValuesHold) {
    const struct {
        Int treevale;
        Float dx, dz;
        bool fires;
    } cases[] = {{2, 80, 0, false}, {2, 79.9, 0, true}, {2, -79.9, 900, true}, {1, 0, 0, false}, {5, 0, 0, true}};
    for (const auto& c : cases) {
        Quests::QUEST_TREEVALE = c.treevale;
        trigger->spoken = false;
        Conversation::inConversation = false;
        addPlayer(400 + c.dx, 0, 400 + c.dz);
        oldman->parseXML();
        trigger->update();
        EXPECT_EQ(trigger->spoken, c.fires) << c.treevale << " " << c.dx;
        EXPECT_EQ(Conversation::inConversation, c.fires) << c.treevale << " " << c.dx;
        if (c.fires) {
            EXPECT_EQ(player->state, Sprites::STATE_PLAYER_TOWN_WALK_TO);
            EXPECT_EQ(player->targetX, 1800);
            EXPECT_EQ(player->targetY, 300);
        }
        Sprites::clear(player->index);
        Player::players.clear();
    }
}

TEST_F(TownTriggerTest, StaysArmedWithoutItsCharacterAndInOtherPlaces) {
    Quests::QUEST_TREEVALE = 2;
    addPlayer(400, 0, 400);
    Map::place = 903;
    trigger->update();
    EXPECT_FALSE(trigger->spoken);
    Map::place = 901;
    oldman->name = "someone_else";
    trigger->update();
    EXPECT_FALSE(trigger->spoken);
    oldman->name = "old_man";
    oldman->parseXML();
    trigger->update();
    EXPECT_TRUE(trigger->spoken);
}

// The character chose its line while the town's values did not arm the
// trigger yet; when the trigger fires it says what it has to say now, and its
// callback follows.
TEST_F(TownTriggerTest, TheCharacterSaysWhatItHasToSayWhenTheTriggerFires) {
    oldman->XMLData = NPCTalk::parseScript(
        R"(<r><a conditions="QUEST_TREEVALE&lt;2"><script text="kids these days" who="this"/></a>)"
        R"(<b conditions="QUEST_TREEVALE>1" callBack="giveOldManMagazine"><script text="over here" who="this"/></b></r>)",
        "test");
    oldman->parsed = false;
    Quests::QUEST_TREEVALE = 0;
    addPlayer(1000, 0, 400);
    oldman->update();
    trigger->update();
    ASSERT_EQ(oldman->script, std::vector<std::string>{"kids these days"});
    EXPECT_FALSE(trigger->spoken);
    Quests::QUEST_TREEVALE = 2;
    player->x = 420;
    trigger->update();
    ASSERT_TRUE(Conversation::inConversation);
    EXPECT_EQ(Game::conversation->toSay, std::vector<std::string>{"over here"});
    Game::conversation->end();
    ASSERT_NE(Game::optionwheel, nullptr);
    EXPECT_EQ(Game::optionwheel->text, "Give magazines?");
}

// ---- Treevale as shipped ---------------------------------------------------

// The mailman's welcome first (no letter: the villain's note comes from the
// lighthouse); then the old man calls the player over at his
// line and asks after stamps (the magazines wait until the stamp errand has
// brought his stamp home); then his wheel and the quest banner.
TEST_F(NPCTest, TreevaleTalksFromTheMailmanThroughTheOldMansWheelToTheQuestBanner) {
    Map::place = 901;
    ASSERT_TRUE(Levels::load(901));
    Sprites::start();
    Map::placeSprites();
    auto mailman = NPC::getNPCByName("mailman");
    auto oldman = NPC::getNPCByName("old_man");
    ASSERT_NE(mailman, nullptr);
    ASSERT_NE(oldman, nullptr);
    ASSERT_NE(NPC::getNPCByName("farmer"), nullptr);
    EXPECT_NE(mailman->rig, nullptr);
    addPlayer(mailman->x + 100, 0, mailman->z);
    Sprites::update();
    ASSERT_TRUE(mailman->script);
    holdA(true);
    Sprites::update();
    ASSERT_TRUE(Conversation::inConversation);
    EXPECT_EQ(Conversation::whoSay.front(), mailman);
    // Through the lines: release and press A until the dialogue ends.
    for (int frame = 0; frame < 2000 && Conversation::inConversation; ++frame) {
        holdA(frame % 2 == 0);
        Game::conversation->update();
    }
    EXPECT_FALSE(Conversation::inConversation);
    EXPECT_EQ(Game::ransomNote, nullptr);
    EXPECT_FALSE(Game::paused);
    EXPECT_EQ(Quests::QUEST_TREEVALE, 2);
    EXPECT_EQ(Quests::QUEST_TREEVALE_GIVE_BOSS, 0);
    EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, 0);
    // Back in Treevale, the old man calls the player over as it passes the
    // trigger between the mailman and him.
    Sprites::clearAll();
    Sprites::start();
    Map::placeSprites();
    oldman = NPC::getNPCByName("old_man");
    ASSERT_NE(oldman, nullptr);
    std::shared_ptr<Town_auto_conversation> trigger;
    for (const auto& object : Sprites::sprite) {
        if (auto found = std::dynamic_pointer_cast<Town_auto_conversation>(object)) trigger = found;
    }
    ASSERT_NE(trigger, nullptr);
    EXPECT_LT(mailman->x, trigger->x);
    EXPECT_LT(trigger->x, oldman->x);
    holdA(false);
    addPlayer(trigger->x - 300, 0, trigger->z);
    Sprites::update();
    EXPECT_FALSE(Conversation::inConversation);
    player->x = trigger->x;
    Sprites::update();
    ASSERT_TRUE(Conversation::inConversation);
    EXPECT_EQ(Conversation::whoSay.front(), oldman);
    for (int frame = 0; frame < 2000 && Conversation::inConversation; ++frame) {
        holdA(frame % 2 == 0);
        Game::conversation->update();
    }
    EXPECT_EQ(Game::optionwheel, nullptr) << "the magazines before the stamp errand";
    EXPECT_EQ(Quests::QUEST_FIRSTENTRANCE_TREEVALE, 1);
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 1);
    // His stamp home (the errand's 4), a talk with him ends in the wheel.
    Quests::QUEST_TREEVALE_OLDMAN = 4;
    holdA(false);
    player->x = oldman->x - 1000;  // away: he lets the player go
    Sprites::update();
    player->x = oldman->x - 100;
    player->z = oldman->z;
    Sprites::update();
    holdA(true);
    Sprites::update();
    ASSERT_TRUE(Conversation::inConversation);
    EXPECT_EQ(Conversation::whoSay.front(), oldman);
    for (int frame = 0; frame < 2000 && Conversation::inConversation; ++frame) {
        holdA(frame % 2 == 0);
        Game::conversation->update();
    }
    ASSERT_NE(Game::optionwheel, nullptr);
    // Answer YES: the old man's reply follows and the quest is complete.
    auto wheel = Game::optionwheel;
    holdA(false);
    for (int frame = 0; frame < 45; ++frame) wheel->update();
    Controls::controllers[0]->D_LEFT = true;
    wheel->update();
    holdA(true);
    wheel->update();
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 5);
    for (int frame = 0; frame < 200 && !wheel->clearMe; ++frame) wheel->update();
    EXPECT_TRUE(wheel->clearMe);
    ASSERT_TRUE(Conversation::inConversation);
    EXPECT_EQ(Game::conversation->toSay.front(), "Oh, splendid! Fresh reading!");
    for (int frame = 0; frame < 2000 && Conversation::inConversation; ++frame) {
        holdA(frame % 2 == 0);
        Game::conversation->update();
    }
    EXPECT_NE(Game::questComplete, nullptr);
    EXPECT_EQ(Quests::QUEST_TREEVALE_OLDMAN, 6);
    Controls::controllers[0]->D_LEFT = false;
}

}  // namespace
