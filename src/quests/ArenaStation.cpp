#include "quests/ArenaStation.h"

#include <cmath>

#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"

void ArenaStation::makeSkeletons(const std::string& keeper, const std::string& box) {
    rig = std::make_shared<Rig>(keeper, shared_from_this(), 1.0, "animation");
    // The box would take over the keeper's frame size, which the on-screen
    // test reads: the keeper keeps its own.
    const Int keptWidth = frameWidth, keptHeight = frameHeight;
    ui = std::make_shared<Rig>(box, shared_from_this(), 1.0, "animation");
    frameWidth = keptWidth;
    frameHeight = keptHeight;
}

void ArenaStation::updateIdle() {
    fontAlpha += (0 - fontAlpha) / 5;
    if (!disableUI && ui && ui->animCompleted()) disableUI = true;
    // The loop goes on after a hit: the later player in range is served.
    for (const auto& p : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (p && std::abs(p->x - x) < REACH && std::abs(p->z - z) < REACH) {
            player = p;
            changeState(Sprites::STATE_ON);
        }
    }
}

bool ArenaStation::servedPlayerLeft() {
    fontAlpha += (1 - fontAlpha) / 10;
    return player && (std::abs(player->x - x) > REACH || std::abs(player->z - z) > REACH);
}

void ArenaStation::placeBox() {
    if (!ui) return;
    // Without a face the box stays where it is.
    if (rig) {
        if (auto face = rig->getBonePosition("Face")) ui->setPosition(face->x, face->y - 200);
    }
    ui->step();
}

void ArenaStation::clear() {
    player = nullptr;
    GameObject::clear();
    if (ui) ui->clear(true);
    ui = nullptr;
}
