/*
 * Drives a lever that is either idle or being pulled. While idle and visible, each update scans
 * the players, keeps a prompt up for those touching the lever and may start a pull; during the
 * pull, update counts timer down and then calls flip, which swaps the image, fires the linkages
 * and returns to idle. The current image is also the on/off memory, so start has to cache the
 * image indices before flip or draw relies on them.
 */
#include "levelobjects/Switch.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "effects/ControlInstruction.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Linkage.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"

Switch::Switch() {
    type = Sprites::SWITCH;
    fileName = "switch";
    width = 104;
    height = 30;
    (*properties)["visible[b]"] = "true";
}

void Switch::start() {
    GameObject::start();
    if (const auto& pack = Tilesheets::game) {
        IMAGE_BOLT = pack->getIndex("switchBolt");
        IMAGE_OFF = pack->getIndex("switch");
        IMAGE_ON = pack->getIndex("switchOpen");
    }
    Linkage::applyVisibility(*this, "visible[b]", true, scaleIn);
}

void Switch::update() {
    Linkage::easeScale(*this, scaleIn);
    if (visible && state == Sprites::STATE_ACTIVATE_SWITCH) {
        if (timer-- <= 0) flip();
    }
    if (visible && state == Sprites::STATE_IDLE) lookForPlayers();
    if (visible && controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction = nullptr;
    if (rotationSpeed > 0) {
        // flip sets the speed to 1 and each update takes off 0.02, so the bolt coasts to rest in
        // about 50 updates, after turning some 24.5 radians (0.98 + 0.96 + ... + 0).
        rotationSpeed = std::max(0.0, rotationSpeed - 0.02);
        boltRotation += dir * rotationSpeed;
        if (boltRotation == 0) boltRotation = 0.01;
    }
}

void Switch::flip() {
    Audio::playSound(Sounds::turnswitch);
    image = image == IMAGE_OFF ? IMAGE_ON : IMAGE_OFF;
    // Set before the relay, so that objects reached through the linkages already find the new
    // position.
    activating = image == IMAGE_ON;
    rotationSpeed = 1;
    // Holds the lever alive until flip returns, even if a linkage drops the last other reference
    // to it.
    auto self = shared_from_this();
    Linkage::relay(*this, relaying);
    changeState(Sprites::STATE_IDLE);
}

void Switch::lookForPlayers() {
    showInstruction = false;
    // Iterates over a copy, so a change to Player::players during the scan cannot invalidate the
    // loop.
    const auto players = Player::players;
    for (const auto& player : players) {
        if (!Sprites::areColliding(player.get(), this) || !player->canBeHit) continue;
        showInstruction = true;
        if (!controlinstruction) {
            controlinstruction = std::make_shared<ControlInstruction>();
            Sprites::add(controlinstruction, true, false, x, y - 120, z);
        }
        if (!player->activating || player->state == Sprites::STATE_ACTIVATE_SWITCH || player->grounded <= 0) continue;

        const Int column = Map::xToColumn(x), row = Map::yToRow(y);
        if (Map::solid(column - 1, row)) blockedLeft = true;
        if (Map::solid(column + 1, row)) blockedRight = true;
        bool rightSide;
        // A wall beside the lever decides first; walls on both sides give the right. Next comes
        // the side that alone has floor under it. Otherwise the player keeps their own side: with
        // x = 480 and the player at 470, rightSide is false, so targetX is 390, facing 1 and dir
        // -1.
        if (blockedLeft) {
            rightSide = true;
        } else if (blockedRight) {
            rightSide = false;
        } else {
            const bool floorRight = Map::solid(column + 1, row + 1), floorLeft = Map::solid(column - 1, row + 1);
            if (floorRight != floorLeft) rightSide = floorRight;
            else rightSide = !(x > player->x);
        }
        player->targetX = x + (rightSide ? PULL_DISTANCE : -PULL_DISTANCE);
        player->facing = rightSide ? -1 : 1;
        dir = rightSide ? 1 : -1;
        player->takeActivation();
        player->changeState(Sprites::STATE_ACTIVATE_SWITCH);
        timer = PULL_FRAMES;
        changeState(Sprites::STATE_ACTIVATE_SWITCH);
    }
    if (!showInstruction && controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
}

void Switch::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (!visible || !Tilesheets::game || IMAGE_BOLT < 0) return;
    Tilesheets::game->draw(IMAGE_BOLT, x - Map::cameraLeft - 2, y - Map::cameraTop - 53, 48, false, 1, boltRotation, 1,
                           1, 1, 1, 1);
}

void Switch::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // Passing a trigger on leaves the lever's own image and activating as they are.
    if (visible) Linkage::relay(*this, relaying);
    else Linkage::hiddenTrigger(*this, scaleIn);
}

void Switch::clear() {
    controlinstruction = nullptr;
    GameObject::clear();
}
