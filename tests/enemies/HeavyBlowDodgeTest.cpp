#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "EnemyFixture.h"
#include "app/Controller.h"
#include "effects/ControlInstruction.h"
#include "enemies/Enemy_Crab_Big.h"
#include "enemies/Enemy_Deer_Big.h"
#include "enemies/Enemy_Moon_Big.h"
#include "enemies/Enemy_Pirate_Big.h"

namespace {

// A big foe winds up its heavy blow at a player who faces it one to three
// tiles away; the player taps dodge some frames after the dodge prompt
// showed or lit up, with no arrow held, or the arrow away from the foe or
// toward it held from the press on, and the blow is played out.
class HeavyBlowDodgeTest : public EnemyFixture {
protected:
    enum class Arrow { NONE, AWAY, TOWARD };
    static constexpr Float FOE_X = 900;

    using Make = std::shared_ptr<Enemy> (*)(Float);
    template <class T>
    static Make make() {
        return +[](Float x) -> std::shared_ptr<Enemy> { return addEnemy<T>(x); };
    }

    struct Run {
        // Frames from the wind-up's start to the prompt's lighting up, -1 if
        // it never did.
        int litAt = -1;
        bool hit = false;
    };

    // pressAt < 0: no press.
    static Run windUp(Make makeFoe, Float gap, int pressAt, Arrow arrow) {
        Sprites::clearAll();
        Sprites::start();
        auto p = addPlayer(FOE_X + gap, FEET, true);
        p->facing = -1;
        auto e = makeFoe(FOE_X);
        e->newTarget(p);
        e->changeState(Sprites::STATE_ANTICIPATION);
        auto prompts = all<ControlInstruction>();
        Run run;
        if (prompts.size() != 1) return run;
        auto prompt = prompts[0];
        const Float hp = p->hp;
        for (int frame = 1; frame <= 90; ++frame) {
            const bool pressed = pressAt >= 0 && frame >= pressAt;
            p->controller->LEFT_SHOULDER = pressed && frame < pressAt + 6;
            p->controller->D_RIGHT = pressed && arrow == Arrow::AWAY;
            p->controller->D_LEFT = pressed && arrow == Arrow::TOWARD;
            frames(1);
            if (run.litAt < 0 && !prompt->waiting) run.litAt = frame;
        }
        run.hit = p->hp < hp;
        return run;
    }
};

// The prompt shows at the wind-up's start, dim, saying to wait, and lights up
// with "dodge" at the moment to press: a dodge pressed from then on within a
// person's reaction is never hit, whichever way the arrow is held, at one,
// two or three tiles, for each big kind. A dodge pressed as the dim prompt
// shows, with the arrow toward the foe, is over before the blow lands.
TEST_F(HeavyBlowDodgeTest, ADodgeWithinAReactionOfThePromptLightingUpIsNeverHit) {
    const struct {
        const char* kind;
        Make make;
    } kinds[] = {
        {"Enemy_Moon_Big", make<Enemy_Moon_Big>()},
        {"Enemy_Deer_Big", make<Enemy_Deer_Big>()},
        {"Enemy_Pirate_Big", make<Enemy_Pirate_Big>()},
        {"Enemy_Crab_Big", make<Enemy_Crab_Big>()},
    };
    const struct {
        Arrow arrow;
        const char* name;
    } arrows[] = {{Arrow::NONE, "no arrow"}, {Arrow::AWAY, "arrow away"}, {Arrow::TOWARD, "arrow toward"}};
    for (const auto& kind : kinds) {
        const Run still = windUp(kind.make, 80, -1, Arrow::NONE);
        ASSERT_TRUE(still.hit) << kind.kind << ": standing at one tile, the blow lands";
        ASSERT_GT(still.litAt, 0) << kind.kind;
        EXPECT_TRUE(windUp(kind.make, 80, 1, Arrow::TOWARD).hit)
            << kind.kind << ": a dodge the moment the prompt shows is over, and the arrow walks back into the blow";
        for (Float gap : {80.0, 160.0, 240.0}) {
            for (const auto& arrow : arrows) {
                for (int reaction = 0; reaction <= 25; reaction += 5) {
                    const Run run = windUp(kind.make, gap, still.litAt + reaction, arrow.arrow);
                    EXPECT_FALSE(run.hit) << kind.kind << " at " << gap << ", " << arrow.name << ", pressed "
                                          << reaction << " frames after the prompt lit up";
                }
            }
        }
    }
}

// The prompt's two looks over the wind-up: dim with "wait" from its first
// frame, lit with "dodge" from the moment on, off with the blow.
TEST_F(HeavyBlowDodgeTest, ThePromptWaitsDimThenLightsUpBeforeTheBlow) {
    auto p = addPlayer(FOE_X + 80);
    auto e = addEnemy<Enemy_Moon_Big>(FOE_X);
    e->newTarget(p);
    e->changeState(Sprites::STATE_ANTICIPATION);
    auto prompts = all<ControlInstruction>();
    ASSERT_EQ(prompts.size(), 1u);
    auto prompt = prompts[0];
    EXPECT_TRUE(prompt->waiting);
    EXPECT_EQ(prompt->waitCaption, "wait");
    EXPECT_EQ(prompt->caption, "dodge");
    int litAt = -1, blowAt = -1;
    for (int frame = 1; frame <= 70 && blowAt < 0; ++frame) {
        frames(1);
        if (litAt < 0 && !prompt->waiting) litAt = frame;
        if (e->state == Sprites::STATE_ATTACKING) blowAt = frame;
    }
    ASSERT_GT(litAt, 0);
    ASSERT_GT(blowAt, 0);
    // Lit when a dodge pressed after a quick reaction is still under way
    // when the blow lands, and while one pressed after a slow one is begun.
    EXPECT_GT(litAt + 10 + Player::DODGE_FRAMES, blowAt);
    EXPECT_LT(litAt + 25, blowAt - 5);
    EXPECT_NE(prompt->state, Sprites::STATE_ON);
    EXPECT_NE(prompt->state, Sprites::STATE_IDLE);
}

// A second wind-up soon after the first (a counter-strike out of a daze)
// while the first one's prompt still pops out gets a prompt of its own.
TEST_F(HeavyBlowDodgeTest, AWindUpWhileTheLastPromptPopsOutGetsItsOwn) {
    auto p = addPlayer(FOE_X + 80);
    auto e = addEnemy<Enemy_Moon_Big>(FOE_X);
    e->newTarget(p);
    e->changeState(Sprites::STATE_ANTICIPATION);
    auto first = all<ControlInstruction>();
    ASSERT_EQ(first.size(), 1u);
    e->changeState(Sprites::STATE_DAZED);
    ASSERT_EQ(first[0]->state, Sprites::STATE_OFF);
    first[0]->update();
    e->changeState(Sprites::STATE_ANTICIPATION);
    ASSERT_EQ(e->controlinstruction ? 1 : 0, 1);
    EXPECT_NE(e->controlinstruction, first[0]);
    EXPECT_TRUE(e->controlinstruction->waiting);
}

}  // namespace
