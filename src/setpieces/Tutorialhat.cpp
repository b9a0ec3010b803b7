/*
 * Runs a collectable hat as a small state machine stepped by update: hidden in STATE_ANTICIPATION,
 * loose in STATE_ACTIVE, held in STATE_ON, then marked for clearing. One timer field serves the
 * three phases, so each phase has it set afresh on entry. Touching the player while loose moves
 * both hat and player into their next states. The end of the held phase sets QUEST_HAT, which
 * start reads to keep the hat from appearing again.
 */
#include "setpieces/Tutorialhat.h"

#include <cmath>
#include <memory>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Held frames (the value before the count) from which the hat follows the
// player's hand, and below which it shrinks.
constexpr Int FOLLOW_FROM = 100;
constexpr Int SHRINK_FROM = 10;
// Counted in updates spent above solid ground; airborne updates do not advance the count.
constexpr Int SPARKLE_EVERY = 5;

Float random01() { return Utils::randomFloat(0, 1); }
}  // namespace

Tutorialhat::Tutorialhat() {
    fileName = "Hat";
    width = height = 40;
    layer = 5;
    alignment = 48;
    weight = 0.7;
    rotation = 0.01;
}

void Tutorialhat::start() {
    GameObject::start();
    // The hat is found once: a place that lays it out again after it was
    // picked up shows nothing, so a later visit's talks are not cut short by
    // the hat's own talk.
    if (Quests::QUEST_HAT != 0) {
        visible = false;
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    bob = random01() * 5;
    rotation = 0.001;
    vx = Utils::randomFloat(-10, 10);
    vy = Utils::randomFloat(-10, 10);
    // A tiny scale gives the spring in updateLoose something to grow from, which makes the hat pop
    // out once it is visible.
    xScale = yScale = 0.01;
    visible = false;
    timer = HIDDEN_FRAMES;
    changeState(Sprites::STATE_ANTICIPATION);
}

void Tutorialhat::horizontalCollision(Int, bool) {
    // Turns the sideways speed round and keeps nine tenths of it. The state check leaves a hidden
    // or held hat unaffected.
    if (state == Sprites::STATE_ACTIVE) vx = -0.9 * vx;
}

void Tutorialhat::verticalCollision(Int) {
    if (state == Sprites::STATE_ACTIVE) vy = -0.9 * vy;
}

// Leaves QUEST_HAT as it is, since only the end of updateHeld sets it here.
void Tutorialhat::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }

void Tutorialhat::clear() { GameObject::clear(); }

void Tutorialhat::update() {
    switch (state) {
        case Sprites::STATE_ANTICIPATION:
            // Tests the value before the decrement: starting from 20, twenty updates pass and the
            // twenty-first, which sees 0, reveals the hat.
            if (timer-- <= 0) {
                visible = true;
                // The same count is reused as a delay before the loose hat can be picked up.
                timer = HIDDEN_FRAMES;
                changeState(Sprites::STATE_ACTIVE);
            }
            break;
        case Sprites::STATE_ACTIVE:
            updateLoose();
            break;
        case Sprites::STATE_ON:
            updateHeld();
            break;
        default:
            break;
    }
}

void Tutorialhat::updateLoose() {
    // A damped spring towards scale 1. From 0.01 the first step gives a speed of (0 + 0.99 * 0.1)
    // * 0.8 = 0.0792 and a scale of 0.0892; the kept speed later carries the scale past 1 before
    // it settles.
    xScaleSpeed = (xScaleSpeed + (1 - xScale) * 0.1) * 0.8;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * 0.1) * 0.8;
    yScale += yScaleSpeed;
    // The drag comes before gravity, so a long fall levels off at a speed of 10, where 10 * 0.9 +
    // 1 is 10 again.
    vx *= 0.9;
    vy *= 0.9;
    // Looks one map row below the hat's own. Over solid ground a slow cosine push replaces gravity
    // and makes the hat bob.
    if (Map::solid(Map::xToColumn(x), Map::yToRow(y) + 1)) {
        vy += std::cos(bob) * 0.1;
        bob += 0.1;
        animTick += 1;
        if (animTick % SPARKLE_EVERY == 0) {
            animTick = 0;
            hoverSparkle();
        }
    } else {
        vy += 1;
    }
    Sprites::move(this, 1);
    // Once the count has run out it goes on below zero, so pickUp is tried on every later update
    // until it succeeds.
    if (timer-- > 0) return;
    pickUp();
}

void Tutorialhat::pickUp() {
    const auto player = Sprites::player;
    // A player being thrown back or recovering is left in that state; the hat stays loose and
    // tries again on the next update.
    if (!player || player->state == Sprites::STATE_THROWN_BACK || player->state == Sprites::STATE_RECOVER) return;
    if (!Sprites::areColliding(player.get(), this)) return;
    Game::sleep = 2;
    Game::flashScreen(1, 0.1, 1);
    Game::shakeScreen(7, 0.1);
    player->changeState(Sprites::STATE_GET_HAT);
    facing = player->facing;
    timer = HELD_FRAMES;
    changeState(Sprites::STATE_ON);
    switch (Utils::randomInt(3)) {
        case 0: Audio::playSound(Sounds::exp0); break;
        case 1: Audio::playSound(Sounds::exp1); break;
        default: Audio::playSound(Sounds::exp2); break;
    }
    for (int i = 0; i < 4; ++i) burstSparkle();
}

void Tutorialhat::updateHeld() {
    // The thresholds below use the value before the decrement. From 105, the hat stays put for
    // five updates (105 to 101), follows the hand from 100, shrinks from 10 and ends at 1.
    const Int t = timer;
    timer -= 1;
    if (t <= 1) {
        // Set before the dialogue is created, so the hat counts as found even if the talk cannot
        // be added.
        Quests::QUEST_HAT = 1;
        auto talk = std::make_shared<NPCTalk>();
        const auto& p = Sprites::player;
        if (Sprites::add(talk, true, false, p ? p->x : x, p ? p->y : y, p ? p->z : z)) {
            (*talk->properties)["Script"] = "treevale/hat";
            talk->start();
        }
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    if (t > FOLLOW_FROM) return;
    if (t <= SHRINK_FROM) {
        // Runs for t from 10 down to 2, nine steps that take 0.45 off the scale. The growing vo
        // makes up for the lost half height: with h at 20 and a scale of 0.55 it is 20 - 11 = 9.
        yScale -= 0.05;
        xScale = yScale;
        const Int h = frameHeight / 2;
        vo = h - yScale * h;
    }
    placeAtPlayersHand();
}

void Tutorialhat::placeAtPlayersHand() {
    const auto& p = Sprites::player;
    // Without a player, a rig or an "item" bone the hat keeps its last position.
    if (!p || !p->rig) return;
    if (auto bone = p->rig->getBonePosition("item")) {
        // The bone position is relative to the camera, so adding the camera's corner turns it into
        // map coordinates: bone x 120 with cameraLeft 300 gives 420.
        x = bone->x + Map::cameraLeft;
        y = bone->y + Map::cameraTop - frameHeight / 2 + 5;
    }
}

void Tutorialhat::hoverSparkle() {
    const Int w = width / 2;
    // Upward speed between 1 and 2, as y grows downwards.
    const Float vyUp = -1 - random01();
    auto sparkle = std::make_shared<Anim>(Anim::Params{.image = "TorquoiseParticle",
                                                       .fade = 0.01,
                                                       .facing = 1,
                                                       .rotation = 0.01,
                                                       .alpha = 1,
                                                       .layer = layer + 1,
                                                       .weight = 0,
                                                       .vx = 0,
                                                       .vy = vyUp,
                                                       .alignment = 48,
                                                       .destroyOnImpact = false,
                                                       .scaleIn = true,
                                                       .scale = 0.1});
    const Float px = x + Utils::randomFloat(-w, w);
    const Float py = y + Utils::randomFloat(-w, w);
    Sprites::add(sparkle, true, true, px, py, z);
}

void Tutorialhat::burstSparkle() {
    const Float spin = Utils::randomFloat(0.01, Utils::DEGREES_360);
    // The difference of two random values spreads over -5 to 5 with small speeds the likeliest, so
    // the burst is denser near its centre.
    const Float bvx = random01() * 5 - random01() * 5;
    const Float bvy = random01() * 5 - random01() * 5;
    auto sparkle = std::make_shared<Anim>(Anim::Params{.image = "TorquoiseParticle",
                                                       .fade = 0.03,
                                                       .facing = 1,
                                                       .rotation = spin,
                                                       .alpha = 1,
                                                       .layer = layer,
                                                       .weight = 0,
                                                       .vx = bvx,
                                                       .vy = bvy,
                                                       .alignment = 48,
                                                       .destroyOnImpact = false,
                                                       .scaleIn = true,
                                                       .scale = 6});
    Sprites::add(sparkle, true, false, x, y - height * 0.5, z);
}
