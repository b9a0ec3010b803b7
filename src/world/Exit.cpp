#include "world/Exit.h"

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "player/Player.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

Exit::Exit() {
    type = Sprites::EXIT;
    fileName = "level_end";
    layer = 2;
    width = 90;
    height = 20;
    state = Sprites::STATE_ON;
    flags = {2, 1};
}

void Exit::start() {
    GameObject::start();
    const Int flag = Map::getFlag(Map::cellAt(c, r));
    if (flag == 2) {
        facing = 1;
        if (Map::inTown == 0) Map::cameraLimitRight += 240;
    } else if (flag == 1) {
        facing = -1;
        if (Map::inTown == 0) Map::cameraLimitLeft -= 240;
    }
    townDir = flag;
    changeState(Sprites::STATE_IDLE);
    if (Map::inTown == 1) visible = false;
}

void Exit::update() {
    if (state == Sprites::STATE_ACTIVE) {
        if (player && player->levelCompleted) nextLevel();
        return;
    }
    if (state != Sprites::STATE_IDLE || Map::inTown != 0) return;
    for (const auto& candidate : Player::players) {
        if (!candidate || !Sprites::areColliding(candidate.get(), this)) continue;
        if (candidate->state == Sprites::STATE_LEVEL_COMPLETED || candidate->levelCompleted) continue;
        Audio::playSound(Sounds::levelexit);
        candidate->changeState(Sprites::STATE_LEVEL_COMPLETED);
        candidate->targetX = x;
        changeState(Sprites::STATE_ACTIVE);
        player = candidate;
        break;
    }
}

void Exit::nextLevel() {
    if (Game::exitTimer != 0) return;
    if (Map::inTown != 0 || !visible) return;
    Audio::playSound(Sounds::ui_begin);
    Game::currentLevel = Game::currentLevel < Levels::NUM_LEVELS ? Game::currentLevel + 1 : 1;
    Game::exitTimer = 30;
    if (Game::cupCake) Game::gameCupCakes += 1;
}

void Exit::clear() {
    player = nullptr;
    GameObject::clear();
}
