#include "LevelEdgeTestSupport.h"
#include "ui/HUD.h"
#include "world/TownEntrance.h"

namespace {

class TownEntranceTest : public LevelEdgeTest {
protected:
    void SetUp() override {
        LevelEdgeTest::SetUp();
        Map::inTown = 1;
    }

    // A town edge at (1000, 0, depth 800) on a cell with `flag`.
    std::shared_ptr<TownEntrance> edge(Int flag) { return place(std::make_shared<TownEntrance>(), 1000, 0, flag, 800); }
};

TEST_F(TownEntranceTest, TheSideComesFromTheCellFlag) {
    const struct {
        Int flag;
        Int side;
    } cases[] = {{1, TownEntrance::left}, {2, TownEntrance::right}, {3, TownEntrance::up},
                 {4, TownEntrance::down}, {0, TownEntrance::left}, {7, TownEntrance::left}};
    for (const auto& c : cases) {
        auto e = edge(c.flag);
        EXPECT_EQ(e->townDir, c.side) << "flag " << c.flag;
        EXPECT_FALSE(e->visible);
        EXPECT_EQ(e->state, Sprites::STATE_IDLE);
    }
}

TEST_F(TownEntranceTest, TheArrivalSideTakesTheCamera) {
    Game::townEnterLocation = TownEntrance::up;
    Map::cameraLeft = Map::cameraTop = 0;
    edge(4);  // another side: the camera stays
    EXPECT_EQ(Map::cameraLeft, 0);
    edge(3);
    EXPECT_EQ(Map::cameraLeft, 1000 - Main::STAGE_HCENTRE);
    EXPECT_EQ(Map::cameraTop, 0 - Main::STAGE_VCENTRE);
}

TEST_F(TownEntranceTest, NextLevelGoesToTheDestinationAndSide) {
    const struct {
        const char* destination;  // nullptr: absent
        const char* side;         // nullptr: absent
        Int level;
        Int arriveAt;
        bool fallbackTraced;
    } cases[] = {
        {"905", "up", 905, TownEntrance::up, false},
        {"905", "down", 905, TownEntrance::down, false},
        {"0", "right", 0, TownEntrance::right, false},
        {"905", "Left", 905, TownEntrance::left, false},  // misspelt: the left side
        {"905", nullptr, 905, TownEntrance::left, false},
        {nullptr, "right", 900, TownEntrance::right, true},
        {"town", "down", 900, TownEntrance::down, true},
    };
    for (const auto& c : cases) {
        traces.clear();
        Game::exitTimer = 0;
        Game::townEnterLocation = TownEntrance::right;
        auto e = edge(1);
        e->properties = std::make_shared<Map::Properties>();
        if (c.destination) (*e->properties)["Destination"] = c.destination;
        if (c.side) (*e->properties)["Destination Entrance"] = c.side;
        e->nextLevel();
        const std::string label = std::string(c.destination ? c.destination : "-") + "/" + (c.side ? c.side : "-");
        EXPECT_EQ(Game::currentLevel, c.level) << label;
        EXPECT_EQ(Game::townEnterLocation, c.arriveAt) << label;
        EXPECT_EQ(Game::exitTimer, 10);
        EXPECT_TRUE(traced("NEXT LEVEL"));
        EXPECT_TRUE(traced("EXIT TIMER ZERO"));
        EXPECT_EQ(traced("Destination"), c.fallbackTraced) << label;
    }

    // While the countdown runs only the first trace line is written.
    traces.clear();
    Game::currentLevel = 3;
    edge(1)->nextLevel();
    EXPECT_EQ(Game::currentLevel, 3);
    EXPECT_TRUE(traced("NEXT LEVEL"));
    EXPECT_FALSE(traced("EXIT TIMER ZERO"));
}

// A new game's tutorial has no level set of numbered levels: a town edge
// toward a numbered level leads into the forest's first set, while a set
// chosen before is kept and fixed places leave the set alone.
TEST_F(TownEntranceTest, ANumberedLevelFromTheTutorialsSetIsOfTheFirstSet) {
    const struct {
        Int areaBefore, setBefore;
        const char* destination;
        Int area, set;
    } cases[] = {
        {1, 921, "1", 1, 1},
        {1, 921, "905", 1, 921},
        {2, 3, "1", 2, 3},
    };
    for (const auto& c : cases) {
        Game::exitTimer = 0;
        Game::currentArea = c.areaBefore;
        Game::currentLevelSet = c.setBefore;
        auto e = edge(2);
        e->properties = std::make_shared<Map::Properties>();
        (*e->properties)["Destination"] = c.destination;
        e->nextLevel();
        EXPECT_EQ(Game::currentArea, c.area) << c.setBefore << " to " << c.destination;
        EXPECT_EQ(Game::currentLevelSet, c.set) << c.setBefore << " to " << c.destination;
    }
}

// Every line, the top and bottom ones as the sides, sends a player on only
// while it pushes toward the edge: one that drifts over a line as its walk
// eases off stays (a blind playtester walking about the crab city drifted
// over its bottom line and was thrown out to the world map).
TEST_F(TownEntranceTest, PlayersLeaveOnlyPushingPastTheirLines) {
    // The entrance is at x 1000, depth 800; its side lines are at x 1040.
    struct Push {
        bool left = false, right = false, up = false, down = false;
        Float stickX = 0, stickY = 0;
    };
    const struct {
        Int flag;
        Float x, z;
        Push push;
        bool sent;
        Float targetX, targetY;
    } cases[] = {
        {1, 1000, 800, {}, false, 0, 0},  // at rest past the left line
        {1, 1000, 800, {.left = true}, true, 700, 0},
        {1, 1000, 800, {.stickX = -0.5}, true, 700, 0},
        {1, 1000, 800, {.stickX = -0.3}, false, 0, 0},
        {1, 1000, 800, {.down = true}, false, 0, 0},   // past, pushing another way
        {1, 1100, 800, {.left = true}, false, 0, 0},  // not past the line
        {2, 1100, 800, {.right = true}, true, 1300, 0},
        {2, 1100, 800, {.stickX = 0.5}, true, 1300, 0},
        {2, 1000, 800, {.right = true}, false, 0, 0},
        {3, 1000, 700, {}, false, 0, 0},  // drifted over the top line
        {3, 1000, 700, {.up = true}, true, 0, -300},
        {3, 1000, 700, {.stickY = -0.5}, true, 0, -300},
        {3, 1000, 700, {.left = true}, false, 0, 0},
        {3, 1000, 900, {.up = true}, false, 0, 0},
        {4, 1000, 900, {}, false, 0, 0},  // drifted over the bottom line
        {4, 1000, 900, {.down = true}, true, 0, 300},
        {4, 1000, 900, {.stickY = 0.5}, true, 0, 300},
        {4, 1000, 900, {.stickY = 0.3}, false, 0, 0},
        {4, 1000, 700, {.down = true}, false, 0, 0},
    };
    for (const auto& c : cases) {
        Sprites::start();
        auto e = edge(c.flag);
        auto player = addPlayer(c.x, 0, c.z);
        player->controller->D_LEFT = c.push.left;
        player->controller->D_RIGHT = c.push.right;
        player->controller->D_UP = c.push.up;
        player->controller->D_DOWN = c.push.down;
        player->controller->LEFT_ANALOG = {c.push.stickX, c.push.stickY};
        e->update();
        const std::string label = "flag " + std::to_string(c.flag) + " x " + std::to_string(c.x) + " z " +
                                  std::to_string(c.z);
        EXPECT_EQ(player->state == Sprites::STATE_EXIT_TOWN, c.sent) << label;
        EXPECT_EQ(e->state == Sprites::STATE_ACTIVE, c.sent) << label;
        if (!c.sent) continue;
        EXPECT_EQ(player->targetX, c.targetX) << label;
        EXPECT_EQ(player->targetY, c.targetY) << label;
        EXPECT_EQ(e->player, player);
    }
}

TEST_F(TownEntranceTest, OnlyTheFirstPlayerPastTheLineLeaves) {
    auto e = edge(3);
    auto first = addPlayer(1000, 0, 700);
    auto second = addPlayer(1000, 0, 600);
    first->controller->D_UP = second->controller->D_UP = true;
    e->update();
    EXPECT_EQ(first->state, Sprites::STATE_EXIT_TOWN);
    EXPECT_EQ(second->state, Sprites::STATE_IDLE);
    EXPECT_EQ(e->player, first);

    first->levelCompleted = true;
    (*e->properties)["Destination"] = "0";
    (*e->properties)["Destination Entrance"] = "right";
    e->update();
    EXPECT_EQ(Game::currentLevel, 0);
    EXPECT_EQ(Game::townEnterLocation, TownEntrance::right);
}

// Takes itself off the player list as it starts to walk out, as a player
// leaving the place does.
class LeavingPlayer : public Player {
public:
    using Player::Player;
    void changeState(Int newState, bool option) override {
        Player::changeState(newState, option);
        if (newState == Sprites::STATE_EXIT_TOWN)
            std::erase_if(players, [this](const std::shared_ptr<Player>& p) { return p.get() == this; });
    }
};

TEST_F(TownEntranceTest, APlayerThatLeavesTheListAsItGoesIsTheOneSentOn) {
    const struct {
        Int flag;
        Float targetX, targetY;
    } cases[] = {{1, 700, 0}, {3, 0, -300}};
    for (const auto& c : cases) {
        Sprites::start();
        auto e = edge(c.flag);
        auto leaving = std::make_shared<LeavingPlayer>("player", std::make_shared<Controller>());
        Sprites::add(leaving, true, true, 1000, 1, 701);
        leaving->controller->D_LEFT = leaving->controller->D_UP = true;
        auto staying = addPlayer(1100, 0, 900);
        ASSERT_EQ(Player::players.size(), 2u);

        e->update();
        const std::string label = "flag " + std::to_string(c.flag);
        EXPECT_EQ(e->player, leaving) << label;
        EXPECT_EQ(leaving->state, Sprites::STATE_EXIT_TOWN) << label;
        EXPECT_EQ(leaving->targetX, c.targetX) << label;
        EXPECT_EQ(leaving->targetY, c.targetY) << label;
        EXPECT_NE(staying->state, Sprites::STATE_EXIT_TOWN) << label;
        EXPECT_EQ(staying->targetX, 0) << label;
        EXPECT_EQ(staying->targetY, 0) << label;
        EXPECT_EQ(Player::players, std::vector<std::shared_ptr<Player>>{staying}) << label;
    }
}

TEST_F(TownEntranceTest, ADialogueKeepsPlayersInButTheyStillArrive) {
    Game::townEnterLocation = TownEntrance::left;
    Conversation::inConversation = true;
    auto e = edge(1);
    for (int i = 0; i < 20; ++i) e->update();
    ASSERT_EQ(Player::players.size(), 1u);
    auto player = Player::players[0];
    player->changeState(Sprites::STATE_IDLE);
    player->x = 900;
    player->controller->D_LEFT = true;
    e->update();
    EXPECT_EQ(player->state, Sprites::STATE_IDLE);
    Conversation::inConversation = false;
    e->update();
    EXPECT_EQ(player->state, Sprites::STATE_EXIT_TOWN);
}

// A talk that starts while a player walks out stops the walk (the player
// stands talking, then idle): the edge takes the next walk past its line,
// and the town is not shut for good.
TEST_F(TownEntranceTest, AWalkOutStoppedByATalkLetsThePlayerWalkOutAgain) {
    auto e = edge(1);
    auto player = addPlayer(1000, 0, 800);
    player->controller->D_LEFT = true;
    e->update();
    ASSERT_EQ(player->state, Sprites::STATE_EXIT_TOWN);
    Conversation::inConversation = true;
    player->changeState(Sprites::STATE_IN_CONVERSATION);
    e->update();
    Conversation::inConversation = false;
    player->changeState(Sprites::STATE_IDLE);
    player->controller->D_LEFT = false;
    e->update();
    EXPECT_EQ(e->state, Sprites::STATE_IDLE);
    EXPECT_EQ(e->player, nullptr);
    player->controller->D_LEFT = true;
    e->update();
    EXPECT_EQ(player->state, Sprites::STATE_EXIT_TOWN);
    EXPECT_EQ(e->player, player);
}

TEST_F(TownEntranceTest, ArrivingPlayersComeOutOfTheirSide) {
    const struct {
        Int flag;
        Int side;
        Int facing;
        Float secondShift;
    } cases[] = {{1, TownEntrance::left, 1, 80}, {2, TownEntrance::right, -1, -80}, {4, TownEntrance::down, -1, -80}};
    for (const auto& c : cases) {
        Sprites::start();
        Game::NUM_PLAYERS = 0;
        Game::TWO_PLAYERS = true;
        Controls::NUM_CONTROLLERS = 2;
        Game::townEnterLocation = c.side;
        auto other = edge(c.flag == 1 ? 2 : 1);  // the side not arrived at creates nobody
        auto e = edge(c.flag);
        for (int i = 0; i < 19; ++i) {
            other->update();
            e->update();
        }
        EXPECT_TRUE(Player::players.empty()) << "nobody before the twentieth update";
        e->update();
        ASSERT_EQ(Player::players.size(), 1u);
        auto first = Player::players[0];
        // Entering the town puts the player a 60-frame run behind the edge.
        EXPECT_EQ(first->x, 1040 - c.facing * first->runSpeed * 60);
        EXPECT_EQ(first->z, e->z - 1);  // added at the entrance's depth, then started
        EXPECT_EQ(first->facing, c.facing);
        EXPECT_EQ(first->state, Sprites::STATE_ENTER_TOWN);
        EXPECT_EQ(Sprites::player, first);
        EXPECT_TRUE(Game::player1HUD);

        e->update();
        ASSERT_EQ(Player::players.size(), 2u);
        auto second = Player::players[1];
        EXPECT_EQ(second->x, 1040 + c.secondShift - c.facing * second->runSpeed * 60) << "flag " << c.flag;
        EXPECT_EQ(second->z, e->z + c.secondShift) << "flag " << c.flag;
        EXPECT_EQ(second->facing, c.facing);
        EXPECT_EQ(second->state, Sprites::STATE_ENTER_TOWN);
        ASSERT_TRUE(Game::player2HUD);
        EXPECT_EQ(Game::player2HUD->x, 1470);
        EXPECT_EQ(Game::NUM_PLAYERS, 2);
        for (int i = 0; i < 5; ++i) e->update();
        EXPECT_EQ(Player::players.size(), 2u);
    }
    Game::TWO_PLAYERS = false;
}

TEST_F(TownEntranceTest, PlayersArrivingThroughTheTopEdgeStandBelowItsLineAndStay) {
    Game::NUM_PLAYERS = 0;
    Game::TWO_PLAYERS = true;
    Controls::NUM_CONTROLLERS = 2;
    Game::townEnterLocation = TownEntrance::up;
    auto e = edge(3);
    for (int i = 0; i < 21; ++i) e->update();
    ASSERT_EQ(Player::players.size(), 2u);
    for (const auto& p : Player::players) {
        EXPECT_GT(p->z, e->z);
        p->changeState(Sprites::STATE_IDLE);  // the run in is over
    }
    e->update();
    EXPECT_NE(e->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(Game::exitTimer, 0);
    Game::TWO_PLAYERS = false;
}

}  // namespace
