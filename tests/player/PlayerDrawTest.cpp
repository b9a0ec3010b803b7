#include "PlayerTestSupport.h"
#include "effects/PopUpParticle.h"

#include <cmath>

namespace {

using PlayerDrawTest = PlayerTest;

TEST_F(PlayerDrawTest, GiraffeHeadsEaseInTwoStepsPerFrame) {
    const struct {
        Int state;
        bool town;
        Float after10;
    } cases[] = {{Sprites::STATE_SWING, false, 1 - 0.99 * std::pow(0.8, 20)},
                 {Sprites::STATE_GIRAFFECOPTER, false, 1 - 0.99 * std::pow(0.9, 20)},
                 {Sprites::STATE_GIRAFFECOPTER, true, 1.4 - 1.39 * std::pow(0.9, 20)}};
    for (const auto& c : cases) {
        Map::inTown = c.town ? 1 : 0;
        auto p = standing(400);
        p->targetX = 600;
        p->targetY = 500;
        p->changeState(c.state);
        EXPECT_EQ(p->giraffeHeadScale, 0.01);
        for (int i = 0; i < 10; ++i) p->draw();
        EXPECT_NEAR(p->giraffeHeadScale, c.after10, 1e-9) << c.state << " " << c.town;
    }
    Map::inTown = 0;
}

TEST_F(PlayerDrawTest, TheLowHealthHeartRisesEvery120Frames) {
    auto p = standing(400);
    p->playerProfile->hp = 0.2 * p->playerProfile->totalHp;  // exactly a fifth counts
    for (int i = 0; i < 119; ++i) p->draw();
    EXPECT_EQ(countInTable<PopUpParticle>(), 0);
    p->draw();
    EXPECT_EQ(countInTable<PopUpParticle>(), 1) << "the 120th frame";
    EXPECT_EQ(p->heartWarningCounter, 0);
    // Healthier part-way: the counter waits where it is.
    for (int i = 0; i < 50; ++i) p->draw();
    p->playerProfile->hp = p->playerProfile->totalHp;
    for (int i = 0; i < 100; ++i) p->draw();
    EXPECT_EQ(p->heartWarningCounter, 50);
    p->playerProfile->hp = 1;
    for (int i = 0; i < 70; ++i) p->draw();
    EXPECT_EQ(countInTable<PopUpParticle>(), 2);
    // An invisible player draws nothing and counts nothing.
    p->visible = false;
    pack->draws.clear();
    for (int i = 0; i < 200; ++i) p->draw();
    EXPECT_TRUE(pack->draws.empty());
    EXPECT_EQ(countInTable<PopUpParticle>(), 2);
}

}  // namespace
