#pragma once

#include <memory>
#include <string>

#include "app/Controller.h"
#include "app/Game.h"
#include "bosses/BossHUD.h"
#include "bosses/Boss_treevale.h"
#include "bosses/RubyBox.h"
#include "enemies/EnemyFixture.h"
#include "enemies/PathNode.h"
#include "quests/Quests.h"

// The tree boss place in small: a side-view grid of 40 by 12 cells with a
// floor in row 9 (feet at y 719), the built assets, and helpers to place the
// boss, named path nodes and players. Quest values, the level selection and
// the boss bar are put back after each test.
class TreeBossFixture : public EnemyFixture {
protected:
    static constexpr Float BOSS_X = 1640;

    void SetUp() override {
        EnemyFixture::SetUp();
        Map::init(40, 12);
        Map::cameraLimitY = 100000;
        floor(FLOOR_ROW, 0, 39);
        Quests::QUEST_TREEVALE_RUBY_BOX = 0;
        Quests::CURRENT_RUBIES = 0;
        Game::TWO_PLAYERS = false;
        Game::bossHUD = nullptr;
        Game::exitTimer = 0;
        Game::currentLevel = 922;
        Game::gameCamScale = -1;
    }

    void TearDown() override {
        Game::bossHUD = nullptr;
        Game::TWO_PLAYERS = false;
        Game::exitTimer = 0;
        Quests::QUEST_TREEVALE_RUBY_BOX = 0;
        Quests::CURRENT_RUBIES = 0;
        EnemyFixture::TearDown();
    }

    // The boss as the generic placed object makes it: added, then started.
    static std::shared_ptr<Boss_treevale> addBoss(Int rubiesGiven, Float x = BOSS_X) {
        Quests::QUEST_TREEVALE_RUBY_BOX = rubiesGiven;
        auto boss = std::make_shared<Boss_treevale>();
        Sprites::add(boss, true, false, x, FEET + 1, 0);
        boss->start();
        return boss;
    }

    static std::shared_ptr<PathNode> addNamedNode(const std::string& name, Float x, Float y) {
        auto node = std::make_shared<PathNode>();
        (*node->properties)["name"] = name;
        Sprites::add(node, true, false, x, y, 0);
        node->start();
        return node;
    }

    // A player that takes hits (its own invincibility frames aside).
    static std::shared_ptr<Player> addHurtablePlayer(Float x) { return addPlayer(x, FEET, true); }
};
