#pragma once

#include <memory>

#include "../world/LevelEdgeTestSupport.h"
#include "effects/SimpleDrawTriangle.h"
#include "items/PlayerProfile.h"
#include "items/Rock.h"
#include "levelobjects/GrapplePoint.h"
#include "platform/Assets.h"
#include "player/Giraffe.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"

// A side-view level 40 by 20 tiles with a floor on row 10 (its top at
// y 800), the camera region at the origin and the generated skeletons, so
// players have their real animations.
class PlayerTest : public LevelEdgeTest {
protected:
    static constexpr Float FLOOR = 800;

    void SetUp() override {
        LevelEdgeTest::SetUp();
        Assets::init();
        for (Int c = 0; c < 40; ++c) setTile(c, 10, 1);
        Map::constrainLeft = 0;
        Map::constrainTop = 0;
        // The lowest the frame goes on this grid: 1600 - 1080.
        Map::screenLockedBottom = 520;
        Map::cameraLimitY = 5000;
        PlayerProfile::xp = 0;
        PlayerProfile::targetXP = 50;
        Game::resetTimer = 0;
        Game::gameDeaths = 0;
    }

    void TearDown() override {
        Map::screenLockedBottom = -1;
        Sprites::player = nullptr;
        Game::levelup = nullptr;
        LevelEdgeTest::TearDown();
    }

    // A started player standing on the floor at x, idle, with a fresh
    // profile.
    std::shared_ptr<Player> standing(Float px, std::shared_ptr<PlayerProfile> profile = nullptr) {
        auto p = std::make_shared<Player>("player", std::make_shared<Controller>(), 3,
                                          profile ? profile : std::make_shared<PlayerProfile>());
        Sprites::add(p, true, true, px, FLOOR + 1, 1);
        p->grounded = p->extraAirTime;
        return p;
    }

    // Runs the player's update n times.
    static void run(const std::shared_ptr<Player>& p, int n) {
        for (int i = 0; i < n; ++i) p->update();
    }
};
