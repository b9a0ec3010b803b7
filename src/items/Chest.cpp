/*
 * Runs the chest through two states: closed, where it looks for someone to open it, and opened,
 * where it counts down to triggering its links. update() picks the handler by state and then
 * applies gravity and movement, so the chest falls in both. openMe() ends the closed state and
 * throws out the contents, while its callers set the shared timer that updateOpened() counts.
 * Landing and opening only set the two scales; the springs run in each state bring them back to
 * rest.
 */
#include "items/Chest.h"

#include <cmath>
#include <string>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Loot.h"
#include "items/PickupEffects.h"
#include "levelobjects/RemoteControl.h"
#include "player/Player.h"
#include "quests/Quests.h"
#include "setpieces/QuestLoot.h"
#include "setpieces/Quest_ingredients.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
constexpr Int OPEN_DELAY = 20;
}  // namespace

Chest::Chest() {
    type = Sprites::CHEST;
    fileName = "ChestEnemy0001";
    layer = 2;
    width = 70;
    height = 64;
    alignment = 48;
    rotation = 0.01;
    flags = {2, 1};
}

void Chest::start() {
    GameObject::start();
    // Stays -1 when the game tilesheet is not loaded.
    IMAGE_OPEN = Tilesheets::game ? Tilesheets::game->getIndex("ChestOpen") : -1;
    y -= std::floor(height / 2.0);
    // The flag of the map cell chooses the side: 1 gives facing -1, 2 gives facing 1, and another
    // value leaves the facing as it was.
    const Int flag = Map::getFlag(Map::cellAt(c, r));
    if (flag == 1) facing = -1;
    else if (flag == 2) facing = 1;
}

void Chest::update() {
    // The state is tested once per frame, so a chest opened in updateClosed() does not reach
    // updateOpened() until the next update; the countdown of 20 is therefore untouched in the
    // opening frame.
    if (state == Sprites::STATE_IDLE) {
        updateClosed();
    } else if (state == Sprites::STATE_OFF) {
        updateOpened();
    }
    vy += 0.5;
    Sprites::move(this, 1);
    // Letting go of a finished prompt matters because updateClosed() makes a new one only while
    // this pointer is null; a player who comes back would otherwise see none.
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction = nullptr;
    GameObject::update();
}

// Looks for an opener among the players first and turns to the remote controls only if no player
// opened the chest. One opener is enough: the first match ends the search.
bool Chest::updateClosed() {
    // Cleared each frame and set again by a dry player in contact, so the prompt is dismissed in
    // the first frame without one.
    showInstruction = false;
    PickupEffects::spring(xScale, xScaleSpeed, 0.1, 0.7);
    PickupEffects::spring(yScale, yScaleSpeed, 0.1, 0.7);
    // Makes up for the height lost to the squash, plus a fixed 5: with a frameHeight of 80 and a
    // yScale of 0.5 this is 40 * 0.5 + 5 = 25.
    vo = (frameHeight / 2.0) * (1 - yScale) + 5;
    bool opened = false;
    // Only players need the chest to be on the ground; the remote control loop below lies outside
    // this condition.
    if (Sprites::onGround(this)) {
        for (const auto& player : Player::players) {
            if (!player || !player->canBeHit || !Sprites::areColliding(this, player.get())) continue;
            if (!player->inWater) {
                showInstruction = true;
                if (!controlinstruction) {
                    controlinstruction = std::make_shared<ControlInstruction>("");
                    // If the prompt cannot be added the pointer is reset, so the next frame with a
                    // dry player here tries again.
                    if (!Sprites::add(controlinstruction, true, false, x, y - 80, z)) controlinstruction = nullptr;
                }
            }
            // A swimmer needs no activation, contact is enough. A player already in
            // STATE_ACTIVATE_SWITCH is passed over, swimming or not.
            if ((player->activating || player->inWater) && player->state != Sprites::STATE_ACTIVATE_SWITCH) {
                if (player->activating) player->takeActivation();
                openMe(player);
                // openMe() does not set the timer, so both callers do; updateOpened() depends on
                // it to trigger the linked objects.
                timer = OPEN_DELAY;
                if (!player->inWater) dismissPrompt();
                opened = true;
                break;
            }
        }
    }
    if (!showInstruction) dismissPrompt();
    if (opened) return true;
    // The loop runs over a copy of the list, so a change to the shared list meanwhile does not
    // disturb it.
    const auto remotes = RemoteControl::remotecontrols;
    for (const auto& remote : remotes) {
        if (!remote || !Sprites::areColliding(this, remote.get())) continue;
        openMe(remote);
        timer = OPEN_DELAY;
        return true;
    }
    return false;
}

// Only switches the prompt off and keeps the pointer; update() drops it once the prompt is about
// to be cleared. The state check keeps STATE_OFF from overwriting that final state, as this is
// called in every closed frame without a dry player.
void Chest::dismissPrompt() {
    if (controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
}

void Chest::updateOpened() {
    PickupEffects::spring(xScale, xScaleSpeed, 0.3, 0.9);
    PickupEffects::spring(yScale, yScaleSpeed, 0.3, 0.9);
    vo = (frameHeight / 2.0) * (1 - yScale);
    // The frame in which the countdown goes from 2 to 1: the 19th after
    // opening.
    if (timer-- == 2) PickupEffects::triggerLinkages(*this, shared_from_this());
}

void Chest::verticalCollision(Int direction) {
    // One frame of gravity adds only 0.5, which stays below this limit, so that alone causes no
    // squash or shake. The speed is read before the base class handles the collision.
    if (vy > 1) {
        xScale = 1.4;
        yScale = 0.5;
        Game::shakeScreen(3, 0.1);
    }
    GameObject::verticalCollision(direction);
}

// Picks the three counters of the area's quest and applies one test to them: with running at 1, a
// count of 4 against a target of 5 is due, 5 against 5 is not. Areas without a case give false.
bool Chest::questItemDue(bool fromArena) {
    Int running = 0, current = 0, target = 0;
    switch (Game::currentArea) {
        case 1:
            if (Game::currentLevelSet != 4) return false;
            running = Quests::QUEST_TREEVALE_COLLECT;
            current = Quests::QUEST_TREEVALE_COLLECT_CURRENT;
            target = Quests::QUEST_TREEVALE_COLLECT_TARGET;
            break;
        case 2:
            running = Quests::QUEST_PIRATE_COLLECT;
            current = Quests::QUEST_PIRATE_COLLECT_CURRENT;
            target = Quests::QUEST_PIRATE_COLLECT_TARGET;
            break;
        case 4:
            // A map of the reef gives its one ingredient, chest or spot.
            if (!Quest_ingredients::dueHere()) return false;
            running = Quests::QUEST_CRABLANTIS_COLLECT;
            current = Quests::QUEST_CRABLANTIS_COLLECT_CURRENT;
            target = Quests::QUEST_CRABLANTIS_COLLECT_TARGET;
            break;
        case 5:
            if (fromArena && Levels::setHasMaps(5, 1)) return false;
            running = Quests::QUEST_MOON_COLLECT;
            current = Quests::QUEST_MOON_COLLECT_CURRENT;
            target = Quests::QUEST_MOON_COLLECT_TARGET;
            break;
        default: return false;
    }
    return running > 0 && current < target;
}

void Chest::openMe(const std::shared_ptr<GameObject>&) {
    Audio::playSound(Sounds::treasurechest);
    Game::flashScreen(0, 0.2, 0.6);
    const Int w = static_cast<Int>(std::floor(width / 2.0));
    const Int h = static_cast<Int>(std::floor(height / 2.0));
    for (Int i = 0; i < 5; ++i) {
        const Float rotationArg = Utils::randomFloat(0, Utils::DEGREES_360);
        // Subtracting two equal draws gives a sideways speed centred on 0, with small values the
        // likeliest. Drawing the first in its own statement fixes the order of the draws, which
        // C++ leaves open within one subtraction.
        const Int first = Utils::randomInt(10);
        const Float svx = first - Utils::randomInt(10);
        const Float svy = -6 - Utils::randomInt(7);
        auto star = std::make_shared<Anim>(Anim::star(rotationArg, layer, 0.02, 0.5, svx, svy));
        if (!Sprites::add(star, true, false, x + Utils::randomFloat(-w, w), y - h, z)) continue;
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
    image = IMAGE_OPEN;
    // Narrow and tall at first; updateOpened() springs both scales back.
    xScale = 0.7;
    yScale = 1.4;
    // Leaving STATE_IDLE stops updateClosed() from running again, so update() cannot open the
    // chest twice.
    changeState(Sprites::STATE_OFF);
    // Opened for good: a four-light block linked to the chest counts it as
    // one of its lights.
    activating = true;
    if (questItemDue(inArena)) {
        Sprites::add(std::make_shared<QuestLoot>(), true, true, x, y, z);
        for (Int i = 0; i < 2; ++i) Sprites::add(std::make_shared<Loot>(-1), true, true, x, y, z);
    } else {
        for (Int i = 0; i < 3; ++i) Sprites::add(std::make_shared<Loot>(-1), true, true, x, y, z);
    }
}

void Chest::die() {
    GameObject::die();
    // Counts from 1 because the number becomes part of the image name, deathFly_part1 to
    // deathFly_part8.
    for (Int i = 1; i <= 8; ++i) {
        const Float rotationArg = Utils::randomFloat(0, Utils::DEGREES_360);
        const Int first = Utils::randomInt(5);
        const Float pvx = first - Utils::randomInt(5);
        const Float pvy = -10 - Utils::randomInt(15);
        auto piece = std::make_shared<Anim>(Anim::Params{.image = "deathFly_part" + std::to_string(i),
                                                         .fade = 0.02,
                                                         .facing = 1,
                                                         .rotation = rotationArg,
                                                         .alpha = 1,
                                                         .layer = layer,
                                                         .weight = 0.8,
                                                         .frames = 0,
                                                         .vx = pvx,
                                                         .vy = pvy,
                                                         .alignment = -1});
        Sprites::add(piece, true, false, x, y, z);
    }
}

void Chest::clear() {
    // Releases the chest's reference without switching the prompt off.
    controlinstruction = nullptr;
    GameObject::clear();
}
