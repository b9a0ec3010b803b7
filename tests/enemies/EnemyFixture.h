#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "effects/PopUpParticle.h"
#include "enemies/Enemy.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "platform/Assets.h"
#include "items/Rock.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"

// A side-view grid of 30 by 12 cells with a floor in row 9 (objects stand
// at y 719, in row 8), the enemies' skeletons from the built assets, a
// seeded random source, and helpers to place enemies, path nodes and a
// scripted target: a player without a controller, which stands where it is
// put and cannot be hurt unless asked.
class EnemyFixture : public WorldTest {
protected:
    static constexpr Int FLOOR_ROW = 9;
    static constexpr Float FEET = 719;

    void SetUp() override {
        WorldTest::SetUp();
        Assets::init();
        Map::init(30, 12);
        Map::cameraLimitY = 100000;
        Map::constrainLeft = Map::constrainTop = 0;
        Map::cameraTargets.clear();
        Conversation::inConversation = false;
        Game::screenShake = 0;
        floor(FLOOR_ROW, 0, 29);
    }

    void TearDown() override {
        Map::cameraTargets.clear();
        WorldTest::TearDown();
    }

    static void floor(Int row, Int from, Int to, Int tile = 1) {
        for (Int c = from; c <= to; ++c) setTile(c, row, tile);
    }
    static void column(Int c, Int fromRow, Int toRow, Int tile = 1) {
        for (Int r = fromRow; r <= toRow; ++r) setTile(c, r, tile);
    }

    // An enemy placed as the level placer does: bottom centre of the cell
    // (column, row), the cell's flag set (2 faces right, 1 left), its
    // properties replaced, then started.
    template <class T = Enemy>
    static std::shared_ptr<T> addEnemy(Float x, Int row = FLOOR_ROW - 1, Int flag = 2, bool patrolling = false,
                                       const std::string& visible = "true") {
        auto enemy = std::make_shared<T>();
        Sprites::add(enemy, true, false, x, (row + 1) * 80.0, 0);
        Map::updateCell(Map::getCell(enemy->c, enemy->r), 2, flag);
        (*enemy->properties)["patrolling[b]"] = patrolling ? "true" : "false";
        (*enemy->properties)["visible[b]"] = visible;
        enemy->start();
        return enemy;
    }

    // The scripted target, standing at (x, y).
    static std::shared_ptr<Player> addPlayer(Float x, Float y = FEET, bool hurtable = false) {
        auto player = std::make_shared<Player>("player", nullptr);
        Sprites::add(player, true, true, x, y + 1, 0);
        player->grounded = 1;
        // The pet rock waits out of the way: only the player's own box is probed.
        if (player->rock) player->rock->x = -10000;
        if (!hurtable) player->invincible = 1000000;
        Sprites::player = player;
        return player;
    }

    // Path nodes at the bottom centre of their cells, started.
    static std::shared_ptr<PathNode> addNode(Int column, Int row) {
        auto node = std::make_shared<PathNode>();
        Sprites::add(node, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        node->start();
        return node;
    }
    static std::shared_ptr<PathFinder> addFinder() {
        auto finder = std::make_shared<PathFinder>();
        Sprites::add(finder, true, false, 40, 80, 0);
        finder->start();
        return finder;
    }
    static void linkBothWays(const std::shared_ptr<PathNode>& a, const std::shared_ptr<PathNode>& b) {
        a->linkages.push_back(b);
        b->linkages.push_back(a);
    }

    // Objects of the table with that image, or of that class.
    static int countImage(const std::string& image) {
        int n = 0;
        for (const auto& o : Sprites::sprite)
            if (o && o->fileName == image) ++n;
        return n;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> all() {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& o : Sprites::sprite)
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
        return out;
    }
    static std::string animationOf(const GameObject& o) { return o.rig ? o.rig->currentAnimation() : "<no rig>"; }
    static bool inCamera(const GameObject* o) { return Map::cameraTargetsContains(o); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Sprites::update();
    }
};
