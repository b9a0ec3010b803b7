#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"

// The objects that end a stay in a place: a fresh world with the level
// screen's exit state at rest, no pads and idle controllers.
class LevelEdgeTest : public WorldTest {
protected:
    // Quest values a test changes; put back to 0 afterwards.
    std::vector<std::string> touchedQuests;

    void SetUp() override {
        WorldTest::SetUp();
        Map::init(40, 20);
        Map::cameraStart();
        // Levels read by earlier tests leave their screen locks behind.
        Map::screenLockedTop = Map::screenLockedLeft = Map::screenLockedBottom = Map::screenLockedRight = -1;
        Game::exitTimer = 0;
        Game::currentLevel = 3;
        Game::townEnterLocation = 0;
        Game::cupCake = false;
        Game::gameCupCakes = 0;
        Game::NUM_PLAYERS = 0;
        Game::TWO_PLAYERS = false;
        Game::completed = false;
        Conversation::inConversation = false;
        Game::letterBoxDir = Game::letterBoxTimer = 0;
        Controls::NUM_CONTROLLERS = 0;
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
    }

    void TearDown() override {
        for (const auto& name : touchedQuests) Quests::setByName(name, 0);
        Game::clearAll();
        Game::exitTimer = 0;
        Game::currentLevel = 1;
        Game::townEnterLocation = 0;
        Game::cupCake = false;
        Game::completed = false;
        Game::NUM_PLAYERS = 0;
        Game::TWO_PLAYERS = false;
        Conversation::inConversation = false;
        Main::player1 = Main::player2 = nullptr;
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
        Controls::NUM_CONTROLLERS = 0;
        Map::inTown = 0;
        Game::letterBoxDir = Game::letterBoxTimer = 0;
        Game::letterBoxY = 0;
        WorldTest::TearDown();
    }

    // An object placed at (x, y, z) on a cell carrying `flag`, added and
    // started (start lowers y and z by one, so they are raised first).
    template <class T>
    static std::shared_ptr<T> place(std::shared_ptr<T> object, Float x, Float y, Int flag, Float z = 0) {
        Sprites::add(object, true, false, x, y + 1, z + 1);
        Map::updateCell(Map::getCell(object->c, object->r), 2, flag);
        object->start();
        return object;
    }

    // A player standing at (x, y, z) with its own controller.
    static std::shared_ptr<Player> addPlayer(Float x, Float y, Float z = 0) {
        auto player = std::make_shared<Player>("player", std::make_shared<Controller>());
        Sprites::add(player, true, true, x, y + 1, z + 1);
        player->grounded = 1;
        return player;
    }
};
