#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bosses/ArenaEntrance.h"
#include "effects/ControlInstruction.h"
#include "world/LevelEdgeTestSupport.h"

namespace {

// An entrance circle at (1000, 0, depth 800) in a town.
class ArenaEntranceTest : public LevelEdgeTest {
protected:
    void SetUp() override {
        LevelEdgeTest::SetUp();
        Map::inTown = 1;
    }

    std::shared_ptr<ArenaEntrance> circle(const char* map = "928") {
        auto e = place(std::make_shared<ArenaEntrance>(), 1000, 0, 0, 800);
        (*e->properties)["Map"] = map;
        return e;
    }
};

TEST_F(ArenaEntranceTest, APlayerIsOnTheCircleWithinEightyAcrossAndInTheBandBehindIt) {
    auto e = circle();
    const struct {
        Float dx, z;
        bool on;
    } cases[] = {{0, 760, true},   {79, 760, true},   {-79, 760, true}, {80, 760, false}, {-80, 760, false},
                 {0, 799, true},   {0, 800, false},   {0, 721, true},   {0, 720, false},  {0, 840, false}};
    auto p = addPlayer(0, 0);
    for (const auto& c : cases) {
        p->x = 1000 + c.dx;
        p->z = c.z;
        EXPECT_EQ(e->onCircle(*p), c.on) << c.dx << ", " << c.z;
    }
}

TEST_F(ArenaEntranceTest, TheOffsetsMoveItOnceAtStart) {
    const struct {
        const char* x;
        const char* z;
        Float atX, atZ;
    } cases[] = {{"0", "0", 1000, 800}, {"40", "-80", 1040, 720}, {"abc", "12x", 1000, 800}};
    for (const auto& c : cases) {
        auto e = std::make_shared<ArenaEntrance>();
        (*e->properties)["X offset"] = c.x;
        (*e->properties)["Z offset"] = c.z;
        Sprites::add(e, true, false, 1000, 1, 801);
        e->start();
        e->update();
        EXPECT_EQ(e->x, c.atX) << c.x;
        EXPECT_EQ(e->z, c.atZ) << c.z;
    }
}

TEST_F(ArenaEntranceTest, StandingOnItShowsThePromptAndThePressLeavesForTheMapReadThen) {
    auto e = circle("905");
    auto p = addPlayer(900, 0, 700);  // off the circle
    e->update();
    EXPECT_FALSE(e->showInstruction);
    EXPECT_EQ(e->controlinstruction, nullptr);

    p->x = 1000;
    p->z = 760;
    e->update();
    EXPECT_TRUE(e->showInstruction);
    ASSERT_NE(e->controlinstruction, nullptr);
    const auto prompt = e->controlinstruction;
    EXPECT_EQ(prompt->action, "A_LEFT");
    EXPECT_EQ(prompt->x, 1000);
    EXPECT_EQ(prompt->y, e->y - 160);
    EXPECT_EQ(prompt->z, e->z + 5);
    EXPECT_EQ(Sprites::sprite[static_cast<std::size_t>(prompt->index)], prompt);
    e->update();
    EXPECT_EQ(e->controlinstruction, prompt);

    (*e->properties)["Map"] = "928";  // read on the press, not at start
    p->controller->A_LEFT = true;
    e->update();
    EXPECT_EQ(Game::currentLevel, 928);
    EXPECT_EQ(Game::exitTimer, ArenaEntrance::EXIT_FRAMES);
    EXPECT_EQ(e->state, Sprites::STATE_ACTIVE);
    EXPECT_FALSE(e->showInstruction);
    EXPECT_EQ(prompt->state, Sprites::STATE_OFF);  // sent away

    // Once active it waits for the change of place and reacts to nothing.
    Game::exitTimer = 0;
    Game::currentLevel = 3;
    e->update();
    EXPECT_EQ(Game::currentLevel, 3);
    EXPECT_EQ(Game::exitTimer, 0);
}

TEST_F(ArenaEntranceTest, AMapThatIsNotANumberLeavesForPlaceZero) {
    auto e = circle("arena");
    auto p = addPlayer(1000, 0, 760);
    p->controller->A_LEFT = true;
    e->update();
    EXPECT_EQ(Game::currentLevel, 0);
    EXPECT_EQ(Game::exitTimer, ArenaEntrance::EXIT_FRAMES);
}

TEST_F(ArenaEntranceTest, ThePromptGoesWhileAnExitRunsOrTheCircleIsLeftAndReturnsOnlyOnceGone) {
    auto e = circle();
    auto p = addPlayer(1000, 0, 760);
    e->update();
    auto prompt = e->controlinstruction;
    ASSERT_NE(prompt, nullptr);

    Game::exitTimer = 5;  // another exit under way: nothing reacts
    p->controller->A_LEFT = true;
    e->update();
    EXPECT_EQ(e->state, Sprites::STATE_IDLE);
    EXPECT_EQ(Game::currentLevel, 3);
    EXPECT_EQ(prompt->state, Sprites::STATE_OFF);
    Game::exitTimer = 0;
    p->controller->A_LEFT = false;

    // Back on the circle before the old prompt has gone: no second one.
    e->update();
    EXPECT_EQ(e->controlinstruction, prompt);
    EXPECT_EQ(countInTable<ControlInstruction>(), 1);
    prompt->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    e->update();  // dropped
    EXPECT_EQ(e->controlinstruction, nullptr);
    e->update();  // and a new one made
    ASSERT_NE(e->controlinstruction, nullptr);
    EXPECT_NE(e->controlinstruction, prompt);
}

TEST_F(ArenaEntranceTest, TheCirclePulses) {
    auto e = circle();
    e->frameHeight = 90;
    e->update();
    EXPECT_DOUBLE_EQ(e->xScale, 1.05);
    EXPECT_DOUBLE_EQ(e->yScale, 0.975);
    EXPECT_DOUBLE_EQ(e->cos, 0.1);
    EXPECT_DOUBLE_EQ(e->vo, 45 - 0.975 * 45 - 80);
    e->update();
    EXPECT_DOUBLE_EQ(e->xScale, 1 + 0.05 * std::cos(0.1));
}

}  // namespace
