#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bosses/ArenaEntrance.h"
#include "effects/ControlInstruction.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "quests/Quests.h"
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

// A player is on the circle when it stands on it as it is drawn: over the
// picture's ring at rest (its centre at z - 80, the pulse's rest), feet on a
// painted pixel always count, feet farther than their own reach from any
// painted pixel never do; and the pulse grows and shrinks the ring it
// answers with.
TEST_F(ArenaEntranceTest, APlayerIsOnTheCircleWhereverItStandsOnItAsItIsDrawn) {
    auto picture = Bitmap::decodeFile(Files::assetRoot() + "art/sprites/generic/whiteCircle_centred.png");
    ASSERT_TRUE(picture);
    auto e = circle();
    e->xScale = e->yScale = 1;
    e->vo = -80;
    const Int left = toInt(e->x) - picture->width() / 2;
    const Int top = toInt(e->z + e->vo) - picture->height() / 2;
    auto painted = [&](Int px, Int pz) { return (picture->getPixel(px - left, pz - top) >> 24) != 0; };
    auto nearPainted = [&](Int px, Int pz) {
        for (Int dz = -toInt(ArenaEntrance::FEET / 2); dz <= ArenaEntrance::FEET / 2; ++dz)
            for (Int dx = -toInt(ArenaEntrance::FEET); dx <= ArenaEntrance::FEET; ++dx)
                if (painted(px + dx, pz + dz)) return true;
        return false;
    };
    auto p = addPlayer(0, 0);
    Int on = 0;
    for (Int pz = top; pz < top + picture->height() + 20; pz += 3) {
        for (Int px = left - 30; px < left + picture->width() + 30; px += 3) {
            p->x = px;
            p->z = pz;
            if (painted(px, pz)) { EXPECT_TRUE(e->onCircle(*p)) << "feet on the ring at " << px << ", " << pz; }
            if (!nearPainted(px, pz)) { EXPECT_FALSE(e->onCircle(*p)) << "feet off the ring at " << px << ", " << pz; }
            on += e->onCircle(*p);
        }
    }
    EXPECT_GT(on, 1000);

    // The ring's front edge, 10 in front of z, at rest and pulsed: the
    // picture's bottom stays put while the ring deepens or flattens.
    p->x = 1000;
    p->z = 800 + ArenaEntrance::DRAWN_FRONT + ArenaEntrance::FEET / 2 - 1;
    EXPECT_TRUE(e->onCircle(*p));
    p->x = 1000 + ArenaEntrance::DRAWN_HALF_WIDTH + ArenaEntrance::FEET - 1;
    p->z = 800 + ArenaEntrance::DRAWN_FRONT - ArenaEntrance::DRAWN_HALF_DEPTH;
    EXPECT_TRUE(e->onCircle(*p));
    e->xScale = 0.95;  // the pulse's narrowest
    EXPECT_FALSE(e->onCircle(*p));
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

// An arena the story opens later names the value that opens it: until it is
// reached the circle is not drawn and answers nobody standing where it would
// be; from then on it is an arena circle like any other.
TEST_F(ArenaEntranceTest, ACircleWhoseQuestValueIsNotReachedIsNotThere) {
    const Int saved = Quests::LEVEL_101;
    auto e = circle();
    (*e->properties)["Condition Variable"] = "LEVEL_101";
    (*e->properties)["Condition Value"] = "1";
    Quests::LEVEL_101 = 0;
    e->start();
    EXPECT_FALSE(e->visible);
    auto p = addPlayer(1000, 0, 760);
    p->controller->A_LEFT = true;
    for (int i = 0; i < 3; ++i) e->update();
    EXPECT_FALSE(e->visible);
    EXPECT_EQ(e->controlinstruction, nullptr);
    EXPECT_EQ(Game::exitTimer, 0);
    EXPECT_EQ(e->state, Sprites::STATE_IDLE);

    Quests::LEVEL_101 = 1;
    e->update();
    EXPECT_TRUE(e->visible);
    EXPECT_EQ(Game::currentLevel, 928);
    EXPECT_EQ(Game::exitTimer, ArenaEntrance::EXIT_FRAMES);
    Quests::LEVEL_101 = saved;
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
