/*
 * Watches for a player reaching the end of the map and then picks the place that follows. Each
 * update runs on the state: while idle it calls the side-view or the town trigger, a trigger
 * stores the player and makes the exit active, and the active exit waits for that player's
 * levelCompleted before calling nextLevel. Setting Game::exitTimer there hands control on and also
 * blocks any repeat of the choice.
 */
#include "world/Exit.h"

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "world/LevelEdge.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Exit::Exit() {
    type = Sprites::EXIT;
    fileName = "level_end";
    layer = 2;
    width = 90;
    height = 20;
    state = Sprites::STATE_ON;
    if (Map::inTown == 0) {
        flags = {2, 1};
    } else {
        flags = {2, 1, 3, 4};
        (*properties)["Destination"] = "900";
    }
}

void Exit::start() {
    GameObject::start();
    townDir = LevelEdge::faceByCellFlag(*this);
    changeState(Sprites::STATE_IDLE);
    // Hiding the exit also stops the sparks in update, but nextLevel handles towns before its
    // visible test, so a hidden town exit still works.
    if (Map::inTown == 1) visible = false;
}

void Exit::update() {
    if (visible && ++animTick % 2 == 0) {
        auto spark = LevelEdge::riseParticle("TorquoiseParticle", layer + 1);
        Sprites::add(spark, true, true, x + Utils::randomFloat(-80, 80), y - 52, z);
    }

    switch (state) {
        case Sprites::STATE_IDLE:
            if (Map::inTown == 0) triggerSideView();
            else triggerTown();
            break;
        case Sprites::STATE_ACTIVE:
            LevelEdge::spring(xScale, xScaleSpeed);
            LevelEdge::spring(yScale, yScaleSpeed);
            if (++timer == 265) {
                xScale = 0.8;
                yScale = 1.2;
            }
            // This runs again on each update once the level is completed; the exitTimer test in
            // nextLevel keeps the level from advancing twice.
            if (player && player->levelCompleted) nextLevel();
            break;
        default: break;
    }
}

void Exit::triggerSideView() {
    if (auto p = LevelEdge::finishLevelAt(*this)) {
        changeState(Sprites::STATE_ACTIVE);
        player = p;
    }
}

void Exit::triggerTown() {
    // Every player past the edge in this update walks out; the last is recorded.
    for (const auto& p : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (!p || p->state == Sprites::STATE_ENTER_TOWN || p->state == Sprites::STATE_EXIT_TOWN || p->levelCompleted)
            continue;
        bool past = false;
        // With the exit at x = 1000 and townDir 1, a player at 990 is past the edge and one at
        // 1000 is not. Without a valid direction nobody can leave.
        switch (townDir) {
            case 1: past = x > p->x; break;
            case 2: past = p->x > x; break;
            case 3: past = z > p->z; break;
            case 4: past = p->z > z; break;
            default: return;
        }
        if (!past) continue;
        if (townDir <= 2) {
            changeState(Sprites::STATE_ACTIVE);
            p->targetX = townDir == 1 ? x - 300 : x + 300;
            p->targetY = 0;
            p->changeState(Sprites::STATE_EXIT_TOWN);
        } else {
            p->changeState(Sprites::STATE_EXIT_TOWN);
            changeState(Sprites::STATE_ACTIVE);
            p->targetX = 0;
            p->targetY = townDir == 3 ? y - 300 : y + 300;
        }
        player = p;
    }
}

void Exit::nextLevel() {
    // Once a ruby exit's results panel is up, it alone leads on.
    if (Game::exitTimer != 0 || Game::endoflevel) return;
    if (Map::inTown != 0) {
        Game::currentLevel = LevelEdge::destination(*this);
        Game::exitTimer = 10;
        return;
    }
    if (!visible) return;
    Audio::playSound(Sounds::ui_begin);
    if (Map::place == LevelEdge::TUTORIAL_PLACE) {
        // The tutorial is no numbered level of a set: its exit, which the skip
        // key uses, leads where its story ends.
        LevelEdge::headForLighthouse();
        Game::exitTimer = 30;
        return;
    }
    // With NUM_LEVELS at 5, level 4 leads to 5, and 5 leads back to 1.
    Game::currentLevel = Game::currentLevel < Levels::NUM_LEVELS ? Game::currentLevel + 1 : 1;
    Game::exitTimer = 30;
    if (Game::cupCake) Game::gameCupCakes += 1;
}

void Exit::clear() {
    player = nullptr;
    GameObject::clear();
}
