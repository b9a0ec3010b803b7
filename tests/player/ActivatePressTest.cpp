#include <functional>
#include <string>

#include "PlayerTestSupport.h"
#include "app/Controls.h"
#include "bosses/ArenaEntrance.h"
#include "bosses/RubyBox.h"
#include "items/Chest.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/RemoteControlConsole.h"
#include "levelobjects/Switch.h"
#include "levelobjects/Toaster.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "setpieces/Questfireworks.h"
#include "setpieces/Quests_shell.h"

namespace {

// Every thing a player works by a press, each at the player's feet on the
// fixture's floor: what it answers (the activate input, or the attack
// button for the ruby box and the arena circle) and the state it enters
// when it does.
class ActivatePressTest : public PlayerTest {
protected:
    static constexpr Float AT = 400;

    void TearDown() override {
        RemoteControl::remotecontrols.clear();
        Conversation::inConversation = false;
        Game::exitTimer = 0;
        Game::currentLevel = savedLevel;
        Quests::CURRENT_RUBIES = 0;
        Quests::QUEST_TREEVALE_RUBY_BOX = 0;
        Quests::QUEST_WASTELAND_SMALLDINO = 0;
        Quests::QUEST_CRABLANTIS_SHELLS = 0;
        Controls::NUM_CONTROLLERS = savedControllers;
        PlayerTest::TearDown();
    }

    const Int savedLevel = Game::currentLevel;
    const Int savedControllers = Controls::NUM_CONTROLLERS;
};

template <typename T>
std::shared_ptr<T> placed(Float x, Float y, Float z) {
    auto thing = std::make_shared<T>();
    Sprites::add(thing, true, true, x, y, z);
    return thing;
}

// A press is answered once however it is made: a tap of a frame or two
// while standing at the thing, made while the sword still swings, or made in
// the air just before landing at it; a key held down. Nothing answers no
// press, nor a tap made while walking that the walk brings to the thing
// half a second later (a lever passed after pressing Up to look up).
TEST_F(ActivatePressTest, EachThingAnswersEveryPressOnceAndNothingElse) {
    struct Thing {
        const char* name;
        bool attackButton;
        Int acted;
        std::function<std::shared_ptr<GameObject>()> make;
    };
    const Thing things[] = {
        {"a chest", false, Sprites::STATE_OFF, [] { return placed<Chest>(AT, FLOOR, 1); }},
        {"a lever", false, Sprites::STATE_ACTIVATE_SWITCH, [] { return placed<Switch>(AT, FLOOR, 1); }},
        {"a toaster", false, Sprites::STATE_ACTIVATE_SWITCH, [] { return placed<Toaster>(AT, FLOOR, 1); }},
        {"a remote control console", false, Sprites::STATE_ACTIVATE_SWITCH,
         [] {
             auto console = placed<RemoteControlConsole>(AT, FLOOR, 1);
             console->linkages = {placed<RemoteControl>(AT + 600, FLOOR - 400, 1)};
             return console;
         }},
        {"the fireworks box", false, Sprites::STATE_ON,
         [] {
             Quests::QUEST_WASTELAND_SMALLDINO = 1;
             return placed<Questfireworks>(AT, FLOOR, 1);
         }},
        {"a shell to choose", false, Sprites::STATE_ACTIVE,
         [] {
             Quests::QUEST_CRABLANTIS_SHELLS = 1;
             return placed<Quests_shell>(AT, FLOOR, 1);
         }},
        {"the ruby box", true, Sprites::STATE_ACTIVE,
         [] {
             Quests::CURRENT_RUBIES = 5;
             Quests::QUEST_TREEVALE_RUBY_BOX = 0;
             return placed<RubyBox>(AT, FLOOR, 1);
         }},
        // The drawn ring's middle lies 35 pixels behind its z.
        {"the arena circle", true, Sprites::STATE_ACTIVE,
         [] {
             Game::exitTimer = 0;
             return placed<ArenaEntrance>(AT, FLOOR, 1 - ArenaEntrance::DRAWN_FRONT +
                                                         ArenaEntrance::DRAWN_HALF_DEPTH);
         }},
    };
    enum class How { Standing, Swinging, Landing, WalkingOn };
    const struct {
        const char* name;
        How how;
        Int hold;
        Int answers;
    } presses[] = {
        {"no press", How::Standing, 0, 0},
        {"a one-frame tap", How::Standing, 1, 1},
        {"a two-frame tap", How::Standing, 2, 1},
        {"a one-frame tap during a sword swing", How::Swinging, 1, 1},
        {"a two-frame tap during a sword swing", How::Swinging, 2, 1},
        {"a one-frame tap just before landing", How::Landing, 1, 1},
        {"a key held down", How::Standing, 400, 1},
        {"a tap while walking, the thing reached later", How::WalkingOn, 1, 0},
    };
    Controls::NUM_CONTROLLERS = 0;
    for (const Thing& thing : things) {
        for (bool thingFirst : {true, false}) {
            for (const auto& press : presses) {
                SCOPED_TRACE(std::string(thing.name) + (thingFirst ? ", first in the table, " : ", after the player, ") +
                             press.name);
                Sprites::clearAll();
                Sprites::start();
                Game::exitTimer = 0;
                std::shared_ptr<GameObject> made;
                if (thingFirst) made = thing.make();
                auto p = standing(press.how == How::WalkingOn ? AT - 160 : AT);
                Sprites::player = p;
                if (!thingFirst) made = thing.make();
                for (int i = 0; i < 30; ++i) Sprites::update();
                ASSERT_EQ(p->state, Sprites::STATE_IDLE);
                ASSERT_NE(made->state, thing.acted);

                bool& key = thing.attackButton ? p->controller->A_LEFT : p->controller->D_UP;
                Int answers = 0;
                auto frame = [&] {
                    const Int before = made->state;
                    Sprites::update();
                    if (before != thing.acted && made->state == thing.acted) ++answers;
                };
                switch (press.how) {
                    case How::Standing: break;
                    case How::Swinging:
                        p->changeState(Sprites::STATE_ATTACKING);
                        frame();
                        ASSERT_EQ(p->state, Sprites::STATE_ATTACKING);
                        break;
                    case How::Landing:
                        p->y = FLOOR - 300;
                        p->changeState(Sprites::STATE_JUMPING);
                        for (int i = 0; i < 120 && p->y < FLOOR - 40; ++i) frame();
                        ASSERT_FALSE(Sprites::onGround(p.get()));
                        break;
                    case How::WalkingOn: p->controller->D_RIGHT = true; break;
                }
                key = press.hold > 0;
                for (Int f = 0; f < 600; ++f) {
                    if (f == press.hold) key = false;
                    // Walked on past the thing and stopped beyond it.
                    if (f == 80) p->controller->D_RIGHT = false;
                    frame();
                }
                EXPECT_EQ(answers, press.answers);
                if (press.how == How::WalkingOn) {
                    EXPECT_GT(p->x, AT) << "walked past";
                }
                Game::exitTimer = 0;
                Conversation::inConversation = false;
            }
        }
    }
}

}  // namespace
