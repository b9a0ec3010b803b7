#pragma once

// The wastelands boss's ground: a side-view grid of 60 by 22 cells whose
// floor (row 18) has its surface at y 1440, the boss level's line, with the
// shipped skeletons; players without controllers stand on it.
#include <memory>
#include <string>

#include "app/Game.h"
#include "bosses/BossHUD.h"
#include "bosses/Boss_wastelands.h"
#include "enemies/PathNode.h"
#include "items/Rock.h"
#include "platform/Assets.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "world/WorldTestSupport.h"

class WastelandsTest : public WorldTest {
protected:
    static constexpr Float FEET = 1440;
    Int savedUberBoss = 0;

    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        pack->addImage("treeFistMarker", 10, 140, 24);
        pack->addImage("treeFist", 11, 120, 140);
        Map::init(60, 22);
        for (Int c = 0; c < 60; ++c) setTile(c, 18, 1);
        Map::cameraTargets.clear();
        Map::screenLockedRight = -1;
        Conversation::inConversation = false;
        Game::TWO_PLAYERS = false;
        Game::bossHUD = nullptr;
        Game::exitTimer = 0;
        Game::letterBoxTimer = 0;
        Game::currentLevel = 1;
        savedUberBoss = Quests::LEVEL_UBER_BOSS;
        Quests::LEVEL_UBER_BOSS = -1;
    }

    void TearDown() override {
        WorldTest::TearDown();
        Map::cameraTargets.clear();
        Map::screenLockedRight = -1;
        Game::bossHUD = nullptr;
        Game::exitTimer = 0;
        Game::resetTimer = 0;
        Game::letterBoxTimer = 0;
        Game::TWO_PLAYERS = false;
        Game::resetCamScale();
        Quests::LEVEL_UBER_BOSS = savedUberBoss;
    }

    // A player standing at x; the first one added is the main player.
    static std::shared_ptr<Player> addPlayer(Float x, bool hurtable = false) {
        auto player = std::make_shared<Player>("player", nullptr);
        Sprites::add(player, true, true, x, FEET + 1, 0);
        player->grounded = 1;
        if (player->rock) player->rock->x = -10000;
        if (!hurtable) player->invincible = 1000000;
        if (!Sprites::player) Sprites::player = player;
        return player;
    }

    static std::shared_ptr<PathNode> addNode(const std::string& name, Float x) {
        auto node = std::make_shared<PathNode>();
        Sprites::add(node, true, false, x, FEET, 0);
        (*node->properties)["name"] = name;
        node->start();
        node->x = x;
        return node;
    }

    // A boss placed at x on the chase line, started; a fight won before
    // makes no rider.
    static std::shared_ptr<Boss_wastelands> addBoss(Float x, bool wonBefore = true) {
        Quests::LEVEL_UBER_BOSS = wonBefore ? 1 : -1;
        auto boss = std::make_shared<Boss_wastelands>();
        Sprites::add(boss, true, true, x, Boss_wastelands::CHASE_GROUND + 1, 0);
        return boss;
    }

    template <class T>
    static std::shared_ptr<T> first() {
        for (const auto& o : Sprites::sprite)
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        return nullptr;
    }

    static void updates(const std::shared_ptr<GameObject>& o, int n) {
        for (int i = 0; i < n; ++i) o->update();
    }
};
