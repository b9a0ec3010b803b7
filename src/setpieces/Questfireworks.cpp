/*
 * Works as a small state machine: idle while it looks for a player to set it off, on while it
 * launches, off once it is empty. start() either leaves it on that path or sends it down a short
 * one, where the first update fires the linkages and has the box cleared. After a launch the quest
 * value is changed before the linkages fire, so whatever they trigger already finds the new value.
 */
#include "setpieces/Questfireworks.h"

#include <cmath>

#include "effects/ControlInstruction.h"
#include "effects/Firework.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PickupEffects.h"
#include "player/Player.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Questfireworks> Questfireworks::_instance;

namespace {
const bool registeredQuestfireworks = LevelStatics::add([] { Questfireworks::_instance = nullptr; });
const bool speakerQuestfireworks = NPCTalk::addSpeaker(
    "fireworks", [] { return std::shared_ptr<GameObject>(Questfireworks::getInstance()); });
}  // namespace

Questfireworks::Questfireworks() {
    fileName = "fireworksbox";
    alignment = 48;
    rotation = 0.001;
    width = 80;
    height = 20;
}

// Rounded down to whole pixels: a frame height of 75 gives 37.
Int Questfireworks::halfHeight() const { return static_cast<Int>(std::floor(frameHeight / 2.0)); }

void Questfireworks::start() {
    GameObject::start();
    if (Quests::QUEST_WASTELAND_SMALLDINO == 1) {
        _instance = std::static_pointer_cast<Questfireworks>(shared_from_this());
    } else {
        state = Sprites::STATE_ANTICIPATION;
    }
    // The centred box stands on the point where it was placed.
    y = y - halfHeight() + 5;
    IMAGE_EMPTY = Tilesheets::game ? Tilesheets::game->getIndex("fireworksbox_empty") : -1;
}

void Questfireworks::changeState(Int newState, bool option) { GameObject::changeState(newState, option); }

void Questfireworks::update() {
    GameObject::update();
    switch (state) {
        case Sprites::STATE_IDLE: updateWaiting(); break;
        case Sprites::STATE_ON: updateLaunching(); break;
        case Sprites::STATE_OFF: updateEmpty(); break;
        case Sprites::STATE_ANTICIPATION:
            fireLinkages();
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            break;
        default: break;
    }
    // Lets go of a prompt that has finished, so that updateWaiting() can make a new one when a
    // player comes back.
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction = nullptr;
    }
}

void Questfireworks::updateWaiting() {
    // Worked out afresh on each update; it stays false unless a player who can be hit is touching
    // the box.
    showInstruction = false;
    for (const auto& p : Player::players) {
        if (!p || !Sprites::areColliding(this, p.get()) || !p->canBeHit) continue;
        showInstruction = true;
        if (!controlinstruction) controlinstruction = Sprites::add(std::make_shared<ControlInstruction>(), true, false, x, y - 120, z);
        if (p->activating && p->grounded > 0) {
            p->takeActivation();
            changeState(Sprites::STATE_ON);
            showInstruction = false;
        }
    }
    // Also runs in the update that starts the launch. That matters because updateWaiting() is not
    // called in the later states and could not dismiss the prompt then.
    if (!showInstruction && controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction->changeState(Sprites::STATE_OFF);
    }
}

void Questfireworks::updateLaunching() {
    xScale = 1 + 0.1 * std::cos(bounce);
    yScale = 1 - 0.2 * std::cos(bounce);
    const Int h = halfHeight();
    // Makes up for the change in half height as the box squashes. At bounce 0 yScale is 0.8, so
    // with h = 40 the offset is 8; when the box is stretched the offset turns negative.
    vo = h - yScale * h;
    bounce += 0.2;
    // With animTick starting from 0, a rocket goes up at ticks 25, 50 and so on. The eleventh, at
    // tick 275, takes toLaunch from 10 to -1 and ends the launch.
    if (++animTick % LAUNCH_INTERVAL == 0) {
        toLaunch -= 1;
        const Float ox = Utils::randomFloat(-10, 10);
        Sprites::add(std::make_shared<Firework>(), true, true, x + ox, y - 20, z);
    }
    if (toLaunch >= 0) return;
    Quests::QUEST_WASTELAND_SMALLDINO = 2;
    changeState(Sprites::STATE_OFF);
    image = IMAGE_EMPTY;
    // A distorted starting shape for the spring in updateEmpty(), which eases it back to normal
    // size.
    xScale = 0.5;
    yScale = 1.5;
    fireLinkages();
}

void Questfireworks::updateEmpty() {
    // A damped spring towards a scale of 1. From 0.5 the speed becomes (0.5 * 0.1 + 0) * 0.8 =
    // 0.04 and the scale 0.54, then the speed 0.0688 and the scale about 0.609. The height follows
    // the width from the first step on, so the yScale set at the end of the launch is replaced at
    // once.
    scaleSpeed = ((1 - xScale) * 0.1 + scaleSpeed) * 0.8;
    xScale = yScale = xScale + scaleSpeed;
    const Int h = halfHeight();
    vo = h - xScale * h;
}

void Questfireworks::fireLinkages() { PickupEffects::triggerLinkages(*this, shared_from_this()); }

void Questfireworks::clear() {
    controlinstruction = nullptr;
    GameObject::clear();
}
