#include "quests/ArenaStation.h"

#include <cmath>

#include "player/Player.h"
#include "quests/StationArt.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"

void ArenaStation::makeSkeletons(const std::string& station, const std::string& keeper, const std::string& box) {
    rig = StationArt::load(*this, station, keeper, "animation", false);
    ui = StationArt::load(*this, station, box, "animation", true);
    // A keeper without its box, or a box without its keeper, serves nobody.
    if (!rig || !ui) {
        if (ui) ui->clear(true);
        ui = nullptr;
    }
}

bool ArenaStation::serves() const { return rig && ui; }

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
