#include <gtest/gtest.h>

#include "app/Controller_Keyboard.h"
#include "app/Main.h"
#include "bosses/Boss_pirate_mrb.h"
#include "bosses/Boss_wastelands_mrb.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "quests/DialogueTestSupport.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Questwastelandmrb.h"
#include "skeletal/runtime/Rig.h"

namespace {

class ConversationTest : public DialogueTest {
protected:
    std::shared_ptr<Conversation> conversation;
    std::shared_ptr<GameObject> a, b;
    int ended = 0;

    void SetUp() override {
        DialogueTest::SetUp();
        conversation = Game::conversation;
        a = std::make_shared<GameObject>();
        b = std::make_shared<GameObject>();
        a->x = 300;
        b->x = 600;
    }

    void start(std::vector<std::string> lines, std::vector<std::shared_ptr<GameObject>> who,
               std::optional<std::vector<std::string>> anims = std::nullopt) {
        conversation->start(lines, who, anims, [this] { ++ended; });
    }
    // The shipped box's intro is over in a few frames; slowed down, it
    // outlasts the 15 frames in which a line waits.
    void slowIntro() { conversation->rig->speed = 0.1; }

    // Updates until the box shows "animation" (the intro is over).
    int runIntro() {
        int frames = 0;
        while (conversation->rig && conversation->rig->currentAnimation() == "intro" && frames < 200) {
            conversation->update();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ConversationTest, ALineWaitsOutItsIntroThenAFinishesItAndAgainSteps) {
    start({"hello there", "bye"}, {a, b});
    slowIntro();
    EXPECT_TRUE(Conversation::inConversation);
    EXPECT_EQ(conversation->position, 0);
    EXPECT_EQ(Conversation::zoom, 1.1);
    EXPECT_EQ(Map::cameraTargets, (std::vector<std::shared_ptr<GameObject>>{a}));
    holdA(true);
    // No input counts while the intro's first 15 frames run.
    for (int i = 0; i < Conversation::INTRO_FRAMES; ++i) conversation->update();
    EXPECT_EQ(conversation->textPosition, 0);
    EXPECT_EQ(conversation->position, 0);
    // A held since before: it must be released first.
    conversation->update();
    EXPECT_EQ(conversation->textPosition, 1);
    holdA(false);
    conversation->update();
    holdA(true);
    conversation->update();  // shows the half-typed line whole
    EXPECT_EQ(conversation->position, 0);
    EXPECT_GT(conversation->textPosition, 11);
    conversation->update();  // still held: nothing
    EXPECT_EQ(conversation->position, 0);
    holdA(false);
    conversation->update();
    holdA(true);
    conversation->update();
    EXPECT_EQ(conversation->position, 1);
    EXPECT_EQ(conversation->textPosition, 0);
    EXPECT_GE(Conversation::zoom, 1.0);
    EXPECT_LT(Conversation::zoom, 1.15);
    EXPECT_EQ(Map::cameraTargets, (std::vector<std::shared_ptr<GameObject>>{b}));
    // The last line: A finishes it, A again plays the box out with it kept whole.
    holdA(false);
    runIntro();
    holdA(true);
    conversation->update();
    holdA(false);
    conversation->update();
    holdA(true);
    conversation->update();
    EXPECT_EQ(conversation->rig->currentAnimation(), "out");
    EXPECT_EQ(conversation->position, 1);
    EXPECT_EQ(conversation->textPosition, 2);
    conversation->rig->speed = 1;
    int frames = 0;
    while (Conversation::inConversation && frames++ < 300) conversation->update();
    EXPECT_FALSE(Conversation::inConversation);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(conversation->rig, nullptr);
    EXPECT_EQ(conversation->letterBoxTargetY, Conversation::BARS_HIDDEN);
}

TEST_F(ConversationTest, HeldStartStepsEveryFrameOnceTheIntroAllows) {
    start({"one", "two", "three"}, {a, a, a});
    slowIntro();
    Controls::controllers[0]->START = true;
    // One line per 16 frames while the intro lasts that long.
    for (int i = 0; i < Conversation::INTRO_FRAMES; ++i) conversation->update();
    EXPECT_EQ(conversation->position, 0);
    conversation->update();
    EXPECT_EQ(conversation->position, 1);
    for (int i = 0; i <= Conversation::INTRO_FRAMES; ++i) conversation->update();
    EXPECT_EQ(conversation->position, 2);
}

// The shipped box's intro is short: each line starts typing a few frames
// after the previous one leaves, so the box does not stand empty.
TEST_F(ConversationTest, TheShippedBoxTypesEachLineWithinAFewFrames) {
    start({"one", "two"}, {a, a});
    for (int line = 0; line < 2; ++line) {
        int frames = 0;
        while (conversation->textPosition == 0 && frames < 100) {
            conversation->update();
            ++frames;
        }
        EXPECT_LE(frames, 8) << "line " << line;
        holdA(true);
        conversation->update();  // the whole line
        holdA(false);
        conversation->update();
        holdA(true);
        conversation->update();  // the next line
        holdA(false);
    }
    EXPECT_EQ(conversation->position, 1);
}

// A press while the line types shows it whole; the next press takes the next
// line, whether the presses are taps of a single frame or held a while, and
// come on the keyboard's key or a pad's button.
TEST_F(ConversationTest, APressThatFinishesTheTypingLeavesTheNextPressToTakeTheNextLine) {
    struct Presses {
        int hold, gap;
    };
    const Int keyBefore = Controller_Keyboard::a_down;
    Controller_Keyboard::a_down = 'X';
    auto keyboard = std::make_shared<Controller_Keyboard>();
    for (const bool onKeyboard : {true, false}) {
        for (const Presses p : {Presses{1, 1}, Presses{6, 5}, Presses{4, 12}, Presses{20, 2}}) {
            SCOPED_TRACE(testing::Message() << (onKeyboard ? "key" : "pad") << " held " << p.hold << ", let go "
                                            << p.gap);
            Controls::controllers[0] = onKeyboard ? std::static_pointer_cast<Controller>(keyboard)
                                                  : std::make_shared<Controller>();
            auto press = [&](bool down) {
                if (!onKeyboard) {
                    holdA(down);
                } else if (down) {
                    keyboard->keyDown('X');
                } else {
                    keyboard->keyUp('X');
                }
            };
            start({"a line long enough to be typing for a while", "the next"}, {a, b});
            const Int length = static_cast<Int>(conversation->currentLine().size());
            int frames = 0;
            while (conversation->textPosition < 5 && frames++ < 100) conversation->update();
            ASSERT_LT(conversation->textPosition, length - 1) << "still typing";
            press(true);
            for (int i = 0; i < p.hold; ++i) {
                conversation->update();
                EXPECT_GE(conversation->textPosition, length - 1) << "whole after the first press";
                EXPECT_EQ(conversation->position, 0);
            }
            press(false);
            for (int i = 0; i < p.gap; ++i) conversation->update();
            EXPECT_EQ(conversation->position, 0);
            press(true);
            conversation->update();
            EXPECT_EQ(conversation->position, 1) << "the second press took the next line";
            EXPECT_EQ(conversation->textPosition, 0);
            press(false);
            conversation->end();
        }
    }
    Controls::controllers[0] = std::make_shared<Controller>();
    Controller_Keyboard::a_down = keyBefore;
}

TEST_F(ConversationTest, LetterboxBarsStartShownOnlyUnderTheLevelsOwnBars) {
    start({"x"}, {a});
    EXPECT_EQ(conversation->letterBoxY, Conversation::BARS_HIDDEN);
    conversation->update();
    EXPECT_DOUBLE_EQ(conversation->letterBoxY, 400 - 400 / 15.0);
    Game::letterBoxTimer = 5;
    start({"x"}, {a});
    EXPECT_EQ(conversation->letterBoxY, 0);
}

TEST_F(ConversationTest, SpeakersTurnByTheFirstMatchingRow) {
    auto p = addPlayer(900, 0, 0);
    auto npc = std::make_shared<NPC>();
    npc->x = 100;
    auto flipped = std::make_shared<NPC>();
    flipped->x = 100;
    flipped->flip = true;
    auto still = std::make_shared<NPC>();
    still->x = 100;
    still->facePlayer = false;
    still->facing = 1;
    auto stubborn = std::make_shared<GameObject>();
    stubborn->x = 100;
    stubborn->dontFaceSpeakerInConversation = true;
    stubborn->facing = -1;
    a->x = 100;  // a plain object left of the speaker b
    b->x = 500;
    start({"speak"}, {b, p, npc, flipped, still, stubborn, a});
    EXPECT_EQ(p->facing, -1);        // a player faces the speaker
    EXPECT_EQ(npc->facing, -1);      // a character: the other way round
    EXPECT_EQ(flipped->facing, 1);   // ... unless its art is flipped
    EXPECT_EQ(still->facing, 1);     // a character that does not turn
    EXPECT_EQ(stubborn->facing, -1);
    EXPECT_EQ(a->facing, -1);        // any other object
    EXPECT_EQ(b->facing, 1);         // the speaker itself is left alone
}

// The scene villains are drawn like the players and face the speaker; a
// walking actor faces it as its art allows (drawn facing left, it turns the
// other way).
TEST_F(ConversationTest, SceneSpeakersFaceTheSpeakerByTheirArt) {
    auto actor = [](Int facingDir) {
        return std::make_shared<Animationcat>("twistydino", 1, "", 1, "run", "run", facingDir);
    };
    struct Case {
        const char* what;
        std::shared_ptr<GameObject> listener;
        Int facing;
    };
    const Case cases[] = {
        {"wasteland quest villain", std::make_shared<Questwastelandmrb>(), -1},
        {"pirate fight villain", std::make_shared<Boss_pirate_mrb>(false), -1},
        {"wastelands villain rider", std::make_shared<Boss_wastelands_mrb>(), -1},
        {"actor drawn facing right", actor(1), -1},
        {"actor drawn facing left", actor(-1), 1},
    };
    b->x = 100;  // the speaker, left of every listener
    for (const auto& c : cases) {
        c.listener->x = 500;
        c.listener->facing = -c.facing;
        start({"speak"}, {b, c.listener});
        EXPECT_EQ(c.listener->facing, c.facing) << c.what;
    }
}

// A listening actor goes back to standing unless it is walking or running.
TEST_F(ConversationTest, AListeningActorStandsUnlessItIsOnTheMove) {
    auto talker = std::make_shared<Animationcat>("twistydino", 1, "", 1, "run", "run", -1);
    auto runner = std::make_shared<Animationcat>("twistydino", 1, "", 1, "run", "run", -1);
    talker->rig = std::make_shared<Rig>("twistydino", talker, 1.0, "animation");
    runner->rig = std::make_shared<Rig>("twistydino", runner, 1.0, "run");
    start({"one", "two"}, {talker, b}, std::vector<std::string>{"talk", "_"});
    EXPECT_EQ(talker->rig->currentAnimation(), "talk");
    conversation->step();
    EXPECT_EQ(talker->rig->currentAnimation(), "animation");
    start({"one"}, {b, runner}, std::vector<std::string>{"_"});
    EXPECT_EQ(runner->rig->currentAnimation(), "run");
    talker->rig->clear();
    runner->rig->clear();
}

TEST_F(ConversationTest, ScriptedAnimationsPlayOnceOrLoopAndNeverOnTheMainPlayer) {
    auto p = addPlayer(900, 0, 0);
    p->rig = std::make_shared<Rig>("player", p, 1.0, "idle");
    auto oldman = std::make_shared<NPC>();
    oldman->rig = std::make_shared<Rig>("oldman", oldman, 1.0, "animation");
    oldman->defaultAnimation = "animation";
    std::optional<std::vector<std::string>> anims = std::vector<std::string>{"pullout[false]", "read", "_"};
    start({"a", "b", "c"}, {oldman, p, oldman}, anims);
    EXPECT_EQ(oldman->rig->currentAnimation(), "pullout");
    EXPECT_EQ(conversation->anims->at(0), "pullout");
    conversation->step();  // the player speaks: it talks, its "read" entry is not played on it
    EXPECT_EQ(p->rig->currentAnimation(), "talk");
    EXPECT_EQ(oldman->rig->currentAnimation(), "animation");  // a character that listens idles
    // A missing entry counts as "_", an unknown animation is traced and skipped.
    start({"a", "b"}, {oldman, oldman}, std::vector<std::string>{"nosuch"});
    EXPECT_TRUE(traced("nosuch"));
    conversation->step();
    EXPECT_EQ(oldman->rig->currentAnimation(), "animation");
    p->rig->clear();
    oldman->rig->clear();
}

TEST_F(ConversationTest, ALineWithoutASpeakerKeepsTheBoxStill) {
    start({"one", "two"}, {a, nullptr});
    conversation->step();
    const Float x = conversation->x, y = conversation->y;
    conversation->update();
    EXPECT_EQ(conversation->x, x);
    EXPECT_EQ(conversation->y, y);
}

TEST_F(ConversationTest, ANewStartReplacesTheDialogueWithoutItsCallbackAndEndRestoresTheCamera) {
    auto p = addPlayer(900, 0, 0);
    auto other = std::make_shared<GameObject>();
    Map::cameraTargets = {p, other};
    start({"one"}, {a});
    conversation->start({"two"}, {b}, std::nullopt, nullptr);
    EXPECT_EQ(ended, 0);
    conversation->end();
    EXPECT_EQ(ended, 0);
    Map::cameraTargets = {p, other};
    start({"three"}, {b});
    p->changeState(Sprites::STATE_IN_CONVERSATION);
    conversation->end();
    EXPECT_EQ(ended, 1);
    // The list from before the dialogue, with the players moved last.
    EXPECT_EQ(Map::cameraTargets, (std::vector<std::shared_ptr<GameObject>>{other, p}));
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
}

TEST_F(ConversationTest, ACallbackThatStartsANewDialogueKeepsItsBox) {
    conversation->start({"first"}, {a}, std::nullopt, [this] { conversation->start({"second"}, {b}, std::nullopt, nullptr); });
    conversation->end();
    EXPECT_TRUE(Conversation::inConversation);
    ASSERT_NE(conversation->rig, nullptr);
    EXPECT_EQ(conversation->toSay, (std::vector<std::string>{"second"}));
    conversation->update();
    EXPECT_TRUE(conversation->rigVisible);
}

// A line typed out whole waits for the jump button, and the box says so:
// the key it is bound to on the keyboard, the pad's button with a pad. While
// the line types, and in the intro, no mark shows.
TEST_F(ConversationTest, AWholeLineWaitingShowsTheButtonThatTakesTheNextOne) {
    constexpr Int KEY_CAP = 40, PAD_BUTTON = 41;
    pack->addImage("control0001", KEY_CAP, 64, 68);
    pack->addImage("A_DOWN", PAD_BUTTON, 60, 60);
    const Int keyBefore = Controller_Keyboard::a_down;
    Controller_Keyboard::a_down = 'X';
    auto marks = [this](Int image) {
        Int n = 0;
        for (const auto& d : pack->draws) n += d.index == image ? 1 : 0;
        pack->draws.clear();
        return n;
    };
    struct Device {
        Int pads;
        Int shown, notShown;
    };
    for (const Device device : {Device{0, KEY_CAP, PAD_BUTTON}, Device{1, PAD_BUTTON, KEY_CAP}}) {
        SCOPED_TRACE(device.pads);
        Controls::NUM_CONTROLLERS = device.pads;
        start({"hello there"}, {a});
        pack->draws.clear();
        conversation->draw();
        EXPECT_EQ(marks(device.shown), 0) << "in the intro";
        runIntro();
        conversation->draw();
        EXPECT_EQ(marks(device.shown), 0) << "while the line types";
        holdA(true);
        conversation->update();  // the line whole at once
        holdA(false);
        conversation->update();
        conversation->draw();
        EXPECT_EQ(marks(device.notShown), 0);
        conversation->draw();
        EXPECT_EQ(marks(device.shown), 1);
        ASSERT_FALSE(pack->flushTargets.empty());
        EXPECT_EQ(pack->flushTargets.back(), Main::HUD_CANVAS.get()) << "drawn with the box, over the level";
        conversation->end();
    }
    Controls::NUM_CONTROLLERS = 0;
    Controller_Keyboard::a_down = keyBefore;
}

TEST_F(ConversationTest, LongLinesSplitAtTheLastSpaceBeforeTheLimit) {
    auto packForFont = std::make_shared<TexturePack>(std::vector<std::string>{});
    BitmapFont font("conversationfont", packForFont);
    std::string words;
    while (font.getWidth(words) <= Conversation::MAX_LINE_WIDTH) words += "word ";
    const std::size_t n = Conversation::splitIndex(font, words);
    ASSERT_LT(n, words.size());
    EXPECT_EQ(words[n], ' ');
    EXPECT_LE(font.getWidth(words.substr(0, n)), Conversation::MAX_LINE_WIDTH);
    std::string solid(200, 'm');
    const std::size_t cut = Conversation::splitIndex(font, solid);
    EXPECT_GT(cut, 0u);
    EXPECT_LT(cut, solid.size());
}

}  // namespace
