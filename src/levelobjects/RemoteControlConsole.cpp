/*
 * Lends the linked bee to a player and takes it back. While idle, update looks for a grounded
 * player who is activating, and handOver starts the flight. While in use, updateInUse waits for a
 * quit button or for the countdown that linkageTrigger starts, and both finish in
 * endRemoteControl. handOver and endRemoteControl are a pair: the camera targets saved by the
 * first are restored by the second, which also releases player, rock and bee. frame 0 means the
 * console works; 1, set when the countdown ends, means it is spent.
 */
#include "levelobjects/RemoteControlConsole.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Game.h"
#include "effects/ControlInstruction.h"
#include "items/Rock.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/Traversal.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<RemoteControlConsole>> RemoteControlConsole::remotecontrolconsoles;

namespace {
const bool registeredRemoteControlConsole =
    LevelStatics::add([] { RemoteControlConsole::remotecontrolconsoles.clear(); });
}  // namespace

RemoteControlConsole::RemoteControlConsole() {
    type = Sprites::REMOTE_CONTROL_CONSOLE;
    fileName = "remoteControl0001";
    width = 104;
    height = 30;
    alignment = 48;
    rotation = 0.0001;
    flags = {1, 2};
    (*properties)["visible[b]"] = "true";
}

void RemoteControlConsole::start() {
    GameObject::start();
    y -= height / 2;
    if (Traversal::cellFlag(*this) == 2) facing = -1;
    else facing = 1;
    Linkage::applyVisibility(*this, "visible[b]", true, scaleIn);
    remotecontrolconsoles.push_back(std::static_pointer_cast<RemoteControlConsole>(shared_from_this()));
}

void RemoteControlConsole::spring() {
    xScaleSpeed = (xScaleSpeed + (1 - xScale) * 0.1) * 0.9;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * 0.1) * 0.9;
    yScale += yScaleSpeed;
}

// Shifts the picture so that its foot stays put while it stretches: with height 30, a yScale of
// 0.9 gives a vo of 1.5 and 1.1 gives -1.5.
void RemoteControlConsole::footOnGround() {
    const Int h = height / 2;
    vo = h - yScale * h;
}

void RemoteControlConsole::update() {
    auto self = shared_from_this();
    if (!remoteControl) {
        // The bee is picked up here and not in start because linkages are wired later. If the
        // first link isn't a bee, the cast gives null and the console does nothing but try again
        // on each update.
        if (!linkages.empty()) remoteControl = std::dynamic_pointer_cast<RemoteControl>(linkages.front());
        return;
    }
    Linkage::easeScale(*this, scaleIn);
    if (!visible) return;
    if (frame == 0) {
        if (state == Sprites::STATE_IDLE) {
            spring();
            lookForPlayers();
        } else if (state == Sprites::STATE_ACTIVATE_SWITCH) {
            if (updateInUse()) return;
        }
    }
    // Tested again because updateInUse may just have set frame to 1.
    if (frame == 0) {
        footOnGround();
        if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
            controlinstruction = nullptr;
    } else {
        spring();
        footOnGround();
    }
}

void RemoteControlConsole::lookForPlayers() {
    showInstruction = false;
    const auto players = Player::players;
    for (const auto& p : players) {
        if (!p || !Sprites::areColliding(p.get(), this) || !p->canBeHit) continue;
        showInstruction = true;
        // The old instruction is kept until it is about to be cleared, so a player who steps away
        // and back doesn't get a second one on top of it.
        if (!controlinstruction) {
            controlinstruction = std::make_shared<ControlInstruction>();
            Sprites::add(controlinstruction, true, false, x, y - 120, z);
        }
        if (p->activating && p->state != Sprites::STATE_ACTIVATE_SWITCH && p->grounded > 0) {
            p->takeActivation();
            handOver(p);
            // Going on could hand the same bee to a second player.
            break;
        }
    }
    if (!showInstruction && controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
}

void RemoteControlConsole::handOver(const std::shared_ptr<Player>& p) {
    showInstruction = false;
    wait = 0;
    bounce = 0;
    player = p;
    p->targetX = x - STAND_OFF * facing;
    p->facing = facing;
    p->target = remoteControl;
    p->changeState(Sprites::STATE_REMOTE_CONTROL);
    changeState(Sprites::STATE_ACTIVATE_SWITCH);
    // The rock's timer becomes the bee's delay, so both run for the same time; without a rock the
    // bee starts on its next update.
    remoteControl->activate(p, p->rock ? p->rock->timer : 0);
    // Must be saved before the lines below, and later the bee's ACTIVE state, overwrite the
    // targets.
    camTargets = Map::cameraTargets;
    // The camera follows the rock over to the bee.
    if (p->rock) Map::cameraTargets = {p->rock};
    else Map::cameraTargets = {remoteControl};
}

bool RemoteControlConsole::updateInUse() {
    const Float c = std::cos(bounce);
    xScale = 1 + 0.1 * c;
    yScale = 1 - 0.1 * c;
    bounce += 0.2;

    // Placed before the conversation test, so the countdown goes on during a conversation.
    if (endWait > 0 && --endWait == 1) {
        frame = 1;
        endRemoteControl();
        return false;
    }
    if (Conversation::inConversation) return false;
    // Quit buttons are ignored for the first QUIT_AFTER updates, not counting conversations.
    // quitPressed is true only when player is set, which the next line relies on.
    if (wait++ >= QUIT_AFTER && quitPressed()) {
        // Marks all four buttons as not yet released, so the press that ended the flight can't
        // pass for a fresh one.
        player->bombReleased = player->jumpReleased = player->altAttackReleased = player->attackReleased = false;
        endRemoteControl();
        return true;
    }
    return false;
}

bool RemoteControlConsole::quitPressed() {
    if (!player || !player->controller) return false;
    const Controller& c = *player->controller;
    return (player->bombReleased && c.A_UP) || (player->jumpReleased && c.A_DOWN) ||
           (player->altAttackReleased && c.A_LEFT) || (player->attackReleased && c.A_RIGHT);
}

void RemoteControlConsole::endRemoteControl() {
    // Objects that died while the bee flew are left out of the restored view.
    std::vector<std::shared_ptr<GameObject>> restored;
    for (const auto& t : camTargets)
        if (t && t->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) restored.push_back(t);
    Map::cameraTargets = restored;
    if (player) {
        player->changeState(Sprites::STATE_AWAIT_CAMERA);
        // The rock sets out from the bee, so it gets the bee's position and its new target before
        // its state changes.
        if (auto rock = player->rock) {
            rock->target = player;
            if (remoteControl) {
                rock->x = remoteControl->x;
                rock->y = remoteControl->y;
                rock->z = remoteControl->z;
            }
            rock->changeState(Sprites::STATE_REMOTE_CONTROL);
        }
    }
    if (remoteControl) remoteControl->changeState(Sprites::STATE_OFF);
    changeState(Sprites::STATE_IDLE);
}

void RemoteControlConsole::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // A spent console ignores triggers. Another trigger during the countdown starts it over.
    if (frame != 0) return;
    endWait = END_WAIT;
    Game::flashScreen(1, 0.1, 0.7);
}

void RemoteControlConsole::clear() {
    auto it = std::find_if(remotecontrolconsoles.begin(), remotecontrolconsoles.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it != remotecontrolconsoles.end()) remotecontrolconsoles.erase(it);
    GameObject::clear();
    // These shared pointers would otherwise keep the player, the bee and the old camera targets
    // alive.
    player = nullptr;
    remoteControl = nullptr;
    camTargets.clear();
    controlinstruction = nullptr;
}
