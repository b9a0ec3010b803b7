/*
 * Stages a cutscene through the object's own state: falling, waiting, punching, changing and
 * laughing follow one another. update drives the steps, except that verticalCollision ends the
 * fall, and changeState restarts the shared timer and starts the effects of the new step. The
 * punch lasts until the rig reports its animation finished; transform then swaps the rig, sends in
 * the cats and starts the countdown to the next place. The players are controlled from here too,
 * by changing their state and position directly.
 */
#include "bosses/Boss_treevale_mum.h"

#include <cmath>
#include <exception>
#include <string>

#include "app/Game.h"
#include "effects/Anim.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "player/Giraffe.h"
#include "player/Player.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Boss_treevale_mum::Boss_treevale_mum() {
    width = 80;
    height = 10;
    weight = 0.5;
}

void Boss_treevale_mum::play(const char* animation, bool loop, const char* then) {
    if (!rig) return;
    // A rig that lacks the animation costs a trace line and the scene carries on with what it was
    // showing.
    try {
        rig->anim(animation, loop);
        if (then) rig->addAnim(then, true);
    } catch (const std::exception& e) {
        TRACE(std::string("Boss_treevale_mum: ") + e.what());
    }
}

void Boss_treevale_mum::start() {
    GameObject::start();
    rig = std::make_shared<Rig>("treevalegranny", shared_from_this(), 0.6, "cage");
    play("cage", true);
    y = 0;  // the cage falls from the top of the level
}

void Boss_treevale_mum::verticalCollision(Int direction) {
    // The state test lets the first contact break the cage and keeps later contacts from throwing
    // splinters again.
    if (state == Sprites::STATE_IDLE) changeState(Sprites::STATE_ON);
    GameObject::verticalCollision(direction);
}

void Boss_treevale_mum::changeState(Int newState, bool option) {
    // The punch and the laugh both count from 0 with this one timer, so every change of state must
    // pass through here.
    timer = 0;
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_ON:
            Game::shakeScreen(7, 0.1);
            Game::flashScreen(1, 0.1, 0.5);
            play("animation", true);
            throwSplinters();
            break;
        case Sprites::STATE_ATTACK_1:
            Game::setCamScale(1.5, 5, 0);
            // Played without looping because updatePunch waits for this animation to complete.
            play("punch", false);
            break;
        case Sprites::STATE_ATTACK_2: play("transform", true); break;
        default: break;
    }
}

void Boss_treevale_mum::throwSplinters() {
    for (Int i = 0; i < SPLINTERS; ++i) {
        // Cycles through four pictures: i = 5 gives 5 % 4 + 1 = 2, so "cageParticles0002", and 32
        // splinters use each picture eight times.
        const std::string image = "cageParticles000" + std::to_string(i % 4 + 1);
        const Float rotationArg = Utils::randomFloat(0, Utils::DEGREES_360);
        auto splinter = std::make_shared<Anim>(Anim::Params{.image = image,
                                                            .fade = 0.005,
                                                            .facing = 1,
                                                            .rotation = rotationArg,
                                                            .alpha = 1,
                                                            .layer = 4,
                                                            .weight = 1});
        // Both positions are drawn into locals first; as call arguments their random draws would
        // have no fixed order in C++.
        const Float sx = x + Utils::randomFloat(-80, 80);
        const Float sy = std::ceil(y - Utils::randomFloat(0, 160));
        // A splinter the full table refuses is skipped; its draws are not made.
        if (!Sprites::add(splinter, true, false, sx, sy, z)) continue;
        // The difference of two equal-range draws centres on zero, so splinters fly to both sides
        // and mostly not far. Keeping the first draw in a variable fixes the order of the two.
        const Int a = Utils::randomInt(7);
        splinter->vx = a - Utils::randomInt(7);
        splinter->vy = -10 - Utils::randomInt(15);
    }
}

void Boss_treevale_mum::faceMainPlayer() {
    // The facing is -1 when the player is to the right. updatePunch relies on this sign to find
    // the player's side of the cage.
    if (Sprites::player) facing = Sprites::player->x > x ? -1 : 1;
}

void Boss_treevale_mum::keepPlayersDown() {
    // Loops over a copy, so a state change that altered the shared list could not upset the
    // iteration.
    const auto players = Player::players;
    for (const auto& player : players) {
        if (player && player->state == Sprites::STATE_THROWN_BACK) player->changeState(Sprites::STATE_STAY_DOWN);
    }
}

void Boss_treevale_mum::update() {
    GameObject::update();
    switch (state) {
        case Sprites::STATE_IDLE:
            faceMainPlayer();
            vy += weight;
            Sprites::move(this, 1);
            break;
        case Sprites::STATE_ON:
            faceMainPlayer();
            // Only the horizontal distance counts, so a player far above or below within 120
            // pixels sideways also starts the scene.
            if (Sprites::player && std::abs(Sprites::player->x - x) < NOTICE_DISTANCE) {
                const auto players = Player::players;
                for (const auto& player : players) {
                    // Everyone is frozen, not just the player who came near, because the blow
                    // later strikes the whole list.
                    if (player) player->changeState(Sprites::STATE_IN_CONVERSATION);
                }
                changeState(Sprites::STATE_ATTACK_1);
            }
            break;
        case Sprites::STATE_ATTACK_1: updatePunch(); break;
        case Sprites::STATE_ATTACK_2:
            keepPlayersDown();
            if (timer >= 0) transform();
            break;
        case Sprites::STATE_ATTACK_3:
            timer += 1;
            // Tested for equality while the timer keeps counting, so the save flag and the exit
            // are set once.
            if (timer == LAUGH_FRAMES) {
                // The tree's fall is kept (the save is written as the place
                // is left), so a game left during the escape goes on there.
                Quests::LEVEL_TREEVALE_BOSS = 1;
                Game::currentLevel = ESCAPE_PLACE;
                Game::exitTimer = 30;
            }
            break;
        default: break;
    }
}

void Boss_treevale_mum::updatePunch() {
    const auto& main = Sprites::player;
    if (timer <= BLOW_FRAME - 1 && main) {
        // The main player is pulled to the spot in front of the cage.
        main->x += (x - facing * 120 - main->x) / 7;
        main->y += (y - main->y) / 7;
    }
    timer += 1;
    if (timer == BLOW_FRAME) {
        Game::shakeScreen(7, 0.1);
        Game::setCamScale(1.8, 5, 0);
        Map::cameraTargets = {shared_from_this()};
        const auto players = Player::players;
        for (const auto& player : players) {
            if (!player) continue;
            // Zero damage: the blow is there for the knock-back alone. The doubling comes after
            // it, so that it acts on the speed the player has once hit.
            player->hit(0, Sprites::ATTACK_KNOCK_BACK, shared_from_this());
            player->vx *= 2;
            if (player->giraffe) player->giraffe->hide();
        }
    }
    // Runs on each punch frame from the blow's own frame on, so a player who enters the thrown
    // state a little later is still caught.
    keepPlayersDown();
    if (rig && rig->animCompleted()) changeState(Sprites::STATE_ATTACK_2);
}

void Boss_treevale_mum::transform() {
    Game::setCamScale(1.2, 50, 0);
    // The old rig is cleared before its pointer is replaced, while it can still be reached.
    if (rig) rig->clear(true);
    rig = std::make_shared<Rig>("mrb", shared_from_this(), 1, "laugh");
    // Restarts the timer, from which the 300 laugh frames are counted.
    changeState(Sprites::STATE_ATTACK_3);
    facing = -1;
    bringCat("cat1", "pirateCove_smallEnemy", 1, "", "cat1goto");
    bringCat("cat2", "pirateCove_bigEnemy", 0.6, "cat", "cat2goto");
    bringCat("cat3", "pirateCove_bigEnemy", 0.6, "cat", "cat3goto");
}

void Boss_treevale_mum::bringCat(const char* from, const char* rigName, Float speed, const char* skin,
                                 const char* goal) {
    auto start = PathNode::getNodeByName(from);
    if (!start) TRACE(std::string("Boss_treevale_mum: the level has no path node \"") + from + "\"; the cat starts here");
    auto cat = std::make_shared<Animationcat>(rigName, speed, skin);
    // A cat the table refuses is skipped; it is not sent to its goal.
    if (!Sprites::add(cat, true, true, start ? start->x : x, start ? start->y : y, 0)) return;
    auto end = PathNode::getNodeByName(goal);
    if (!end) {
        TRACE(std::string("Boss_treevale_mum: the level has no path node \"") + goal + "\"; the cat stays");
        return;
    }
    cat->goToGameObject(end);
}
