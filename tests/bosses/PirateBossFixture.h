#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "bosses/BossHUD.h"
#include "bosses/Boss_pirate.h"
#include "bosses/Boss_pirate_mrb.h"
#include "enemies/EnemyFixture.h"
#include "quests/Quests.h"

// The enemies' side-view grid (floor in row 9, objects standing at y 719),
// with the harbour boss's quest values, screen locks, bar and dialogue flag
// put back after every test.
class PirateBossFixture : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Quests::LEVEL_PORT_BOSS = -1;
        Quests::PORTS = -1;
        Game::TWO_PLAYERS = false;
        Game::bossHUD = nullptr;
        Boss_pirate::openingSeen = false;
        Boss_pirate::socketTaught = false;
        Boss_pirate::shellTaught = false;
        Map::screenLockedLeft = -1;
        Map::screenLockedBottom = -1;
    }

    void TearDown() override {
        Quests::LEVEL_PORT_BOSS = -1;
        Quests::PORTS = -1;
        Game::TWO_PLAYERS = false;
        Game::bossHUD = nullptr;
        Conversation::inConversation = false;
        Boss_pirate::openingSeen = false;
        Boss_pirate::socketTaught = false;
        Boss_pirate::shellTaught = false;
        Map::screenLockedLeft = -1;
        Map::screenLockedBottom = -1;
        EnemyFixture::TearDown();
    }

    // A named path node standing in the cell (column, row), started.
    static std::shared_ptr<PathNode> addNamedNode(const std::string& name, Int column, Int row) {
        auto node = std::make_shared<PathNode>();
        Sprites::add(node, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        (*node->properties)["name"] = name;
        node->start();
        return node;
    }

    // A boss placed as the generic object places it, on the floor.
    static std::shared_ptr<Boss_pirate> addBoss(Float x) {
        auto boss = std::make_shared<Boss_pirate>();
        Sprites::add(boss, true, true, x, FEET + 1, 0);
        return boss;
    }
};
