#include "LevelEdgeTestSupport.h"
#include "effects/Anim.h"
#include "platform/Random.h"
#include "world/Exit.h"
#include "world/TownEntrance.h"

namespace {

class ExitTest : public LevelEdgeTest {
protected:
    // A flag of a side-view level at (400, 600) facing right.
    std::shared_ptr<Exit> flag() { return place(std::make_shared<Exit>(), 400, 600, 2); }

    // A town edge line at (1000, 800, depth 800) on a cell with `townDir`.
    std::shared_ptr<Exit> townEdge(Int townDir) {
        Map::inTown = 1;
        return place(std::make_shared<Exit>(), 1000, 0, townDir, 800);
    }
};

TEST_F(ExitTest, FacingAndCameraFromTheCellFlag) {
    const struct {
        Int inTown;
        Int flag;
        Int facing;
        Float limitLeft, limitRight;  // change of the camera limits
        bool visible;
    } cases[] = {
        {0, 2, 1, 0, 240, true},  {0, 1, -1, -240, 0, true}, {0, 0, 1, 0, 0, true},
        {1, 2, 1, 0, 0, false},   {1, 1, -1, 0, 0, false},   {1, 4, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        Map::inTown = c.inTown;
        Map::cameraStart();
        const Float left = Map::cameraLimitLeft, right = Map::cameraLimitRight;
        auto exit = place(std::make_shared<Exit>(), 400, 600, c.flag);
        EXPECT_EQ(exit->facing, c.facing) << c.inTown << "/" << c.flag;
        EXPECT_EQ(exit->townDir, c.flag);
        EXPECT_EQ(Map::cameraLimitLeft - left, c.limitLeft) << c.inTown << "/" << c.flag;
        EXPECT_EQ(Map::cameraLimitRight - right, c.limitRight) << c.inTown << "/" << c.flag;
        EXPECT_EQ(exit->visible, c.visible);
        EXPECT_EQ(exit->state, Sprites::STATE_IDLE);
    }
}

TEST_F(ExitTest, TheFlagLeadsToTheNextLevelOfTheSet) {
    const struct {
        Int level;
        bool cupCake;
        Int next;
        Int cupCakes;
    } cases[] = {{1, false, 2, 0}, {3, true, 4, 1}, {4, false, 5, 0}, {5, true, 1, 1}};
    for (const auto& c : cases) {
        Sprites::start();
        Game::exitTimer = 0;
        Game::currentLevel = c.level;
        Game::cupCake = c.cupCake;
        Game::gameCupCakes = 0;
        auto exit = flag();
        auto player = addPlayer(400, 600);
        exit->update();
        ASSERT_EQ(exit->state, Sprites::STATE_ACTIVE);
        EXPECT_EQ(exit->player, player);
        EXPECT_EQ(player->state, Sprites::STATE_LEVEL_COMPLETED);
        EXPECT_EQ(player->targetX, 400);
        exit->update();  // the player is still on its way
        EXPECT_EQ(Game::exitTimer, 0);

        player->levelCompleted = true;
        exit->update();
        EXPECT_EQ(Game::currentLevel, c.next) << "from level " << c.level;
        EXPECT_EQ(Game::exitTimer, 30);
        EXPECT_EQ(Game::gameCupCakes, c.cupCakes);
        // Every later update calls nextLevel again, to no effect.
        exit->update();
        EXPECT_EQ(Game::currentLevel, c.next);
        EXPECT_EQ(Game::gameCupCakes, c.cupCakes);
    }
}

// The tutorial is no numbered level of a set (its level is its place, 921):
// its flag, which the skip key fires, leads to the lighthouse town as the
// tutorial's story does, with the play statistics started afresh.
TEST_F(ExitTest, TheTutorialsFlagLeadsToTheLighthouse) {
    const Int place = Map::place;
    Map::place = 921;
    Game::currentArea = 2;
    Game::currentLevelSet = Game::currentLevel = 921;
    Game::townEnterLocation = TownEntrance::right;
    Game::gameTimer = 5000;
    Game::gameKills = Game::gameDeaths = 3;
    auto exit = flag();
    exit->nextLevel();
    EXPECT_EQ(Game::currentLevel, 903);
    EXPECT_EQ(Game::currentLevelSet, 903);
    EXPECT_EQ(Game::currentArea, 1);
    EXPECT_EQ(Game::exitTimer, 30);
    EXPECT_EQ(Game::townEnterLocation, TownEntrance::left);
    EXPECT_EQ(Game::gameTimer, 0);
    EXPECT_EQ(Game::gameKills + Game::gameDeaths, 0);
    Map::place = place;
    Game::currentArea = Game::currentLevelSet = 1;
}

TEST_F(ExitTest, OnlyTheFirstOfTwoPlayersCompletesTheLevel) {
    auto exit = flag();
    auto first = addPlayer(390, 600);
    auto second = addPlayer(410, 600);
    exit->update();
    EXPECT_EQ(exit->player, first);
    EXPECT_EQ(second->state, Sprites::STATE_IDLE);
    exit->update();
    EXPECT_EQ(exit->player, first);
    EXPECT_EQ(second->state, Sprites::STATE_IDLE);

    // A player away from the flag, or one that has completed, does not count.
    Sprites::start();
    exit = flag();
    auto away = addPlayer(900, 600);
    auto done = addPlayer(400, 600);
    done->levelCompleted = true;
    exit->update();
    EXPECT_EQ(exit->state, Sprites::STATE_IDLE);
    EXPECT_FALSE(exit->player);
}

// The flag is reached through its box, 90 by 20 at its foot: a player whose
// box meets it completes the level on the ground or in the air, falling or
// rising through it; one passing over the foot, however much of the drawn
// flag it covers, does not.
TEST_F(ExitTest, APlayerMeetingTheFlagsFootCompletesTheLevelOnTheGroundOrInTheAir) {
    const struct {
        const char* what;
        Float feet;
        Int grounded;
        Float vy;
        bool completes;
    } cases[] = {
        {"standing at it", 600, 1, 0, true},
        {"falling through it", 590, 0, 8, true},
        {"rising out of it", 582, 0, -10, true},
        {"in the air, feet just above its foot", 579, 0, 8, false},
        {"jumping through the drawn flag", 480, 0, -4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sprites::start();
        auto exit = flag();
        auto player = addPlayer(400, c.feet);
        player->grounded = c.grounded;
        player->vy = c.vy;
        exit->update();
        EXPECT_EQ(exit->state == Sprites::STATE_ACTIVE, c.completes);
        EXPECT_EQ(player->state == Sprites::STATE_LEVEL_COMPLETED, c.completes);
    }
}

// A level ends through one exit: a player carrying a ruby exit's gem away
// (in STATE_LEVEL_EXIT) walks through a flag without leaving by it too.
TEST_F(ExitTest, APlayerLeavingThroughARubyExitPassesTheFlag) {
    auto exit = flag();
    auto leaving = addPlayer(400, 600);
    leaving->state = Sprites::STATE_LEVEL_EXIT;
    for (int i = 0; i < 3; ++i) exit->update();
    EXPECT_EQ(exit->state, Sprites::STATE_IDLE);
    EXPECT_FALSE(exit->player);
    EXPECT_EQ(leaving->state, Sprites::STATE_LEVEL_EXIT);
    EXPECT_EQ(Game::exitTimer, 0);
}

TEST_F(ExitTest, EverySecondUpdateASparkDrawsItsSpeedThenItsPlace) {
    auto exit = flag();
    Random::seed(99);
    const Float speedDraw = Random::next(), placeDraw = Random::next();
    Random::seed(99);
    exit->update();
    EXPECT_EQ(Sprites::prevSprite, exit);
    exit->update();
    auto spark = std::dynamic_pointer_cast<Anim>(Sprites::prevSprite);
    ASSERT_TRUE(spark);
    EXPECT_DOUBLE_EQ(spark->vy, -1 - speedDraw);
    EXPECT_DOUBLE_EQ(spark->x, 400 - 80 + 160 * placeDraw);
    EXPECT_EQ(spark->layer, exit->layer + 1);
}

TEST_F(ExitTest, AHiddenFlagDoesNotLeadOn) {
    auto exit = flag();
    exit->visible = false;
    exit->nextLevel();
    EXPECT_EQ(Game::exitTimer, 0);
    EXPECT_EQ(Game::currentLevel, 3);
}

TEST_F(ExitTest, TownEdgesSendThePlayersPastThem) {
    const struct {
        Int townDir;
        Float playerX, playerZ;
        bool sent;
        Float targetX, targetY;
    } cases[] = {
        {1, 900, 800, true, 700, 0},   {1, 1100, 800, false, 0, 0},  {2, 1100, 800, true, 1300, 0},
        {2, 900, 800, false, 0, 0},    {3, 1000, 700, true, 0, -300}, {3, 1000, 900, false, 0, 0},
        {4, 1000, 900, true, 0, 300},  {4, 1000, 700, false, 0, 0},  {0, 900, 700, false, 0, 0},
    };
    for (const auto& c : cases) {
        Sprites::start();
        auto edge = townEdge(c.townDir);
        auto player = addPlayer(c.playerX, 0, c.playerZ);
        edge->update();
        EXPECT_EQ(player->state == Sprites::STATE_EXIT_TOWN, c.sent) << "dir " << c.townDir << " x " << c.playerX;
        EXPECT_EQ(edge->state == Sprites::STATE_ACTIVE, c.sent) << "dir " << c.townDir;
        if (!c.sent) continue;
        EXPECT_EQ(edge->player, player);
        EXPECT_EQ(player->targetX, c.targetX) << "dir " << c.townDir;
        EXPECT_EQ(player->targetY, c.targetY) << "dir " << c.townDir;
    }
}

TEST_F(ExitTest, TwoPlayersCrossingATownEdgeTogetherBothLeave) {
    auto edge = townEdge(2);
    auto first = addPlayer(1100, 0, 800);
    auto second = addPlayer(1200, 0, 800);
    edge->update();
    EXPECT_EQ(first->state, Sprites::STATE_EXIT_TOWN);
    EXPECT_EQ(second->state, Sprites::STATE_EXIT_TOWN);
    EXPECT_EQ(edge->player, second);
}

TEST_F(ExitTest, ATownEdgeGoesToItsDestination) {
    const struct {
        const char* stored;  // nullptr: the constructor's properties
        Int destination;
        bool fallbackTraced;
    } cases[] = {
        {nullptr, 900, false}, {"905", 905, false}, {"-3", -3, false},
        {"", 900, true},       {"abc", 900, true},  {"12x", 900, true},
    };
    for (const auto& c : cases) {
        Sprites::start();
        traces.clear();
        Game::exitTimer = 0;
        Game::currentLevel = 3;
        auto edge = townEdge(1);
        if (c.stored) {
            edge->properties = std::make_shared<Map::Properties>();
            // An empty text stands for stored properties without the key.
            if (*c.stored) (*edge->properties)["Destination"] = c.stored;
        }
        auto player = addPlayer(900, 0, 800);
        edge->update();
        ASSERT_EQ(edge->player, player);
        player->levelCompleted = true;
        edge->update();
        EXPECT_EQ(Game::currentLevel, c.destination) << (c.stored ? c.stored : "(default)");
        EXPECT_EQ(Game::exitTimer, 10);
        EXPECT_EQ(traced("Destination"), c.fallbackTraced) << (c.stored ? c.stored : "(default)");
    }
}

TEST_F(ExitTest, NextLevelWhileTheCountdownRunsChangesNothing) {
    auto edge = townEdge(1);
    (*edge->properties)["Destination"] = "905";
    Game::exitTimer = 4;
    edge->nextLevel();
    EXPECT_EQ(Game::currentLevel, 3);
    EXPECT_EQ(Game::exitTimer, 4);

    Map::inTown = 0;
    auto exit = flag();
    exit->nextLevel();
    EXPECT_EQ(Game::currentLevel, 3);
    EXPECT_EQ(Game::exitTimer, 4);
}

}  // namespace
