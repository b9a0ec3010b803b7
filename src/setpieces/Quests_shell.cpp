/*
 * Drives one shell through two phases chosen by state. In STATE_IDLE updateFloating bobs it,
 * offers the prompt and hands it to the first player who activates it; in STATE_ACTIVE
 * updateCarried pins it to that player's rig until timer runs out, then adds the talk. Both report
 * whether the frame ends early, in which case update leaves the prompt alone.
 */
#include "setpieces/Quests_shell.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/ControlInstruction.h"
#include "player/Player.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Quests_shell::Quests_shell(const std::string& shellName) {
    name = shellName;
    fileName = shellName;
    alignment = 48;
    rotation = 0.001;
    width = 80;
    height = 160;
}

void Quests_shell::start() {
    GameObject::start();
    y -= 80;
    // A random phase from 0 to 5 keeps several shells from bobbing in step.
    bounce = Utils::randomFloat(0, 1) * 5;
    timer = CARRY_FRAMES;
}

void Quests_shell::clear() {
    controlinstruction = nullptr;
    player = nullptr;
    GameObject::clear();
}

void Quests_shell::update() {
    GameObject::update();
    bool endedEarly = false;
    if (state == Sprites::STATE_IDLE) {
        endedEarly = updateFloating();
    } else if (state == Sprites::STATE_ACTIVE) {
        endedEarly = updateCarried();
    }
    if (endedEarly) return;
    // A prompt already on its way out is only let go, so a later touch can make a new one. One
    // that is still up but not wanted this frame is switched off.
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction = nullptr;
    } else if (!showInstruction && controlinstruction) {
        controlinstruction->changeState(Sprites::STATE_OFF);
    }
}

// A damped spring pulls both scales to 1. From scale 0 at rest the speed becomes (0 + 0.1) * 0.8 =
// 0.08 and the scale 0.08; at scale 1 with no speed nothing moves.
void Quests_shell::springScales() {
    xScaleSpeed = (xScaleSpeed + (1 - xScale) * 0.1) * 0.8;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * 0.1) * 0.8;
    yScale += yScaleSpeed;
}

bool Quests_shell::updateFloating() {
    y += 0.5 * std::cos(bounce);
    bounce += 0.1;
    rotation = std::cos(bounce) * Utils::DEGREES_15;
    springScales();
    showInstruction = false;
    if (Quests::QUEST_CRABLANTIS_SHELLS != 1) {
        // scaleSpeed runs 0.07, 0.02, -0.03 and on down, so a shell at scale 1 grows for two
        // frames and then collapses, leaving once below 0.1.
        xScale = yScale = yScale + scaleSpeed;
        scaleSpeed -= 0.05;
        if (yScale < 0.1) {
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            return true;
        }
        return false;
    }
    const auto players = Player::players;
    for (const auto& p : players) {
        if (!Sprites::areColliding(p.get(), this) || !p->canBeHit || p->grounded <= 0) continue;
        showInstruction = true;
        if (!controlinstruction) {
            controlinstruction = std::make_shared<ControlInstruction>();
            Sprites::add(controlinstruction, true, false, x, y - 120, z);
        }
        if (p->activating && p->grounded > 0) {
            p->takeActivation();
            showInstruction = false;
            Audio::playSound(Sounds::collectible);
            Game::flashScreen(1, 0.1, 0.7);
            p->changeState(Sprites::STATE_ITEM_GET);
            // The holder is kept because updateCarried reads the item bone from his rig. Returning
            // at once means only one player can take the shell.
            player = p;
            changeState(Sprites::STATE_ACTIVE);
            return true;
        }
    }
    return false;
}

bool Quests_shell::updateCarried() {
    const Int t = timer;
    timer -= 1;
    // t counts from 105 down to 2 while the shell is held; the call that finds 1 falls through to
    // the ending below.
    if (t > 1) {
        rotation += (0.001 - rotation) / 5;
        // The last nine held frames, t from 10 to 2, each take 0.05 off the scale, so 1 ends at
        // 0.55. vo takes up what half the frame loses: with a frameHeight of 160 and a scale of
        // 0.95 it is 80 - 76 = 4.
        if (t < 11) {
            yScale -= 0.05;
            xScale = yScale;
            const Float h = std::floor(frameHeight / 2.0);
            vo = h - yScale * h;
        }
        auto item = player && player->rig ? player->rig->getBonePosition("item") : std::nullopt;
        if (item) {
            // Adding the camera's corner turns the bone's screen position into a map position.
            // Without a holder, rig or bone the shell stays where it was.
            x = item->x + Map::cameraLeft;
            y = item->y + Map::cameraTop - std::floor(frameHeight / 2.0) + 5;
        }
        return false;
    }
    Game::shakeScreen(4, 0.1);
    Game::flashScreen(1, 0.1, 0.7);
    Game::sleep = 2;
    // Added and started as a plain talker, then started again once it knows
    // its script.
    auto talk = std::make_shared<NPCTalk>();
    // The talk goes to the main player, who need not be the one holding the shell, or to the
    // shell's own place if there is none.
    const auto& main = Sprites::player;
    Sprites::add(talk, true, true, main ? main->x : x, main ? main->y : y, main ? main->z : z);
    (*talk->properties)["Script"] = name == CORRECT ? "crablantis/choose_shell_correct" : "crablantis/choose_shell_wrong";
    talk->start();
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    return true;
}
