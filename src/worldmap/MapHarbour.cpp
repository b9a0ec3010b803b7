/*
 * Drives an open harbour frame by frame: update throws sparkles, lets updateToken look at the
 * tokens, then drops the harbour from the camera and retires the prompt. updateToken merely sets
 * showInstruction to false to end a prompt; the removal follows in update. Boarding is a handover,
 * with the harbour becoming the token's target and the token's state change doing the rest.
 */
#include "worldmap/MapHarbour.h"

#include "app/Controller.h"
#include "app/Game.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapRig.h"

namespace {
constexpr Float BOARD_RANGE = 80;
}  // namespace

MapHarbour::MapHarbour() {
    fileName = "PortClosed";
    width = 80;
    height = 80;
    alignment = 48;
    rotation = 0.001;
}

void MapHarbour::start() {
    GameObject::start();
    // Asked once, so a quest value that changes during the visit has no effect until start runs
    // again.
    active = opens();
    if (active && Tilesheets::game) image = Tilesheets::game->getIndex("Port");
}

void MapHarbour::update() {
    // A closed harbour also skips GameObject::update below.
    if (!active) return;
    if (!sparklesOnlyOnScreen() || Sprites::onScreen(this) == Sprites::ON_SCREEN) sparkle();
    if (state == Sprites::STATE_IDLE) {
        // The loop runs over a copy, because a token's state change could alter the shared list.
        for (const auto& token : std::vector<std::shared_ptr<MapPlayer>>(MapPlayer::mapplayers)) {
            if (token) updateToken(token);
        }
    }
    // Measured from the token that brought the harbour into view. If another one is still near,
    // updateToken adds the harbour again on the next idle frame.
    if (onCam && player && MapRig::distance(*this, *player) > MapRig::CAMERA_LEAVE) {
        Map::removeFromCameraTargets(this);
        onCam = false;
    }
    if (controlinstruction) {
        if (!showInstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            controlinstruction->changeState(Sprites::STATE_OFF);
        }
        // Held until the prompt has finished leaving; while the pointer is set, updateToken makes
        // no second one.
        if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
    }
    GameObject::update();
}

void MapHarbour::sparkle() {
    animTick += 1;
    if (animTick % 2 != 0) return;
    animTick = 0;
    const Float vy = -1 - Utils::randomFloat(0, 1);
    auto particle = std::make_shared<Anim>(Anim::Params{.image = "TorquoiseParticle",
                                                        .fade = 0.01,
                                                        .rotation = 0.01,
                                                        .layer = layer,
                                                        .vy = vy,
                                                        .alignment = 48,
                                                        .scaleIn = true,
                                                        .scale = 0.1});
    const Float px = x + Utils::randomFloat(-40, 40);
    Sprites::add(particle, true, true, px, y + 16, z + 1);
}

void MapHarbour::updateToken(const std::shared_ptr<MapPlayer>& token) {
    const Float d = MapRig::distance(*this, *token);
    if (!onCam && d < MapRig::CAMERA_JOIN) {
        player = token;
        onCam = true;
        Map::cameraTargets.push_back(shared_from_this());
    }
    if (Game::exitTimer != 0 || !visible) return;
    // Without a destination there is nothing to offer.
    if (d >= BOARD_RANGE || token->state == Sprites::STATE_TRAVEL_WATER || linkages.empty()) {
        showInstruction = false;
        return;
    }
    showInstruction = true;
    if (!controlinstruction) {
        controlinstruction = std::make_shared<ControlInstruction>("A_DOWN", false);
        Sprites::add(controlinstruction, true, false, x, y - 160, z + 5);
    }
    const auto& pad = token->controller;
    if (pad && (pad->A_DOWN || pad->A_UP || pad->A_LEFT || pad->A_RIGHT)) {
        showInstruction = false;
        // Set before the state change, so the target is in place when changeState runs.
        token->target = shared_from_this();
        token->changeState(Sprites::STATE_ANTICIPATION);
    }
}

void MapHarbour::clear() {
    // A boarding token holds this harbour as its target while player may hold that token; letting
    // go here breaks the cycle of shared pointers.
    player = nullptr;
    controlinstruction = nullptr;
    GameObject::clear();
}
