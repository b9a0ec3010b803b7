/*
 * Runs a prop through a fixed chain of states: idle, fuse, burst, open, taken, off. update decides
 * when to move on, while changeState does what belongs to entering a state, such as starting its
 * clip or throwing the pieces. Both rely on timer, which changeState zeroes on each entry so that
 * every timed state counts from its own start. The guide's tutorialPosition decides whether bombs
 * count at all.
 */
#include "setpieces/Tutorialcake.h"

#include <cmath>
#include <vector>

#include "app/Game.h"
#include "effects/Anim.h"
#include "items/Bomb.h"
#include "platform/Trace.h"
#include "setpieces/Tutorialfather.h"
#include "skeletal/runtime/Rig.h"
#include "world/Explosion.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Tutorialcake> Tutorialcake::_instance;

namespace {
const bool registeredTutorialcake = LevelStatics::add([] { Tutorialcake::_instance = nullptr; });
}  // namespace

Tutorialcake::Tutorialcake() {
    width = 80;
    height = 120;
    team = Sprites::TEAM_ENEMIES;
    layer = 3;
}

void Tutorialcake::start() {
    try {
        rig = std::make_shared<Rig>("cake", shared_from_this(), 1.0, "idle");
        rig->mixAllAnimations(0.1);
    } catch (const std::exception& e) {
        // Without its skeleton the cake still opens and gives the giraffe.
        TRACE(std::string("Tutorialcake skeleton: ") + e.what());
        // The rig is already stored if setting the mixes throws, so it is cleared before being let
        // go.
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    _instance = std::static_pointer_cast<Tutorialcake>(shared_from_this());
}

void Tutorialcake::play(const std::string& animation, bool loop) {
    if (rig && rig->hasAnimation(animation)) rig->anim(animation, loop);
}

// The timer is zeroed for states without a case here too. The burst hangs on entering STATE_DAZED,
// so it happens once per entry and not on each update.
void Tutorialcake::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    timer = 0;
    switch (newState) {
        case Sprites::STATE_ACTIVE: play("idlegiraffe", true); break;
        case Sprites::STATE_ON: play("idlegiraffetaken", true); break;
        case Sprites::STATE_ANTICIPATION: play("bomb", false); break;
        case Sprites::STATE_DAZED:
            burst();
            play("explode", false);
            break;
        default: break;
    }
}

void Tutorialcake::update() {
    GameObject::update();
    switch (state) {
        case Sprites::STATE_IDLE: {
            auto guide = Tutorialfather::getInstance();
            // Without a guide, or up to and including step 17, bombs have no effect on the cake
            // and the wick simply keeps sparking.
            if (guide && guide->tutorialPosition > OPENS_AFTER_STEP) {
                for (const auto& bomb : std::vector<std::shared_ptr<Bomb>>(Bomb::bombs)) {
                    if (!bomb || !Sprites::areColliding(this, bomb.get())) continue;
                    // The state is written directly, so the bomb's own changeState doesn't run.
                    // The return below means one bomb is used up even when several touch the cake.
                    bomb->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
                    changeState(Sprites::STATE_ANTICIPATION);
                    Game::flashScreen(1, 0.1, 0.7);
                    Game::shakeScreen(4, 0.1);
                    return;
                }
            }
            wickSpark();
            break;
        }
        case Sprites::STATE_ANTICIPATION:
            wickSpark();
            // Compares before adding: with the timer at 0 on entry, a limit of 60 is met on the
            // 61st update. The other timed states count the same way.
            if (timer++ >= FUSE_FRAMES) changeState(Sprites::STATE_DAZED);
            break;
        case Sprites::STATE_DAZED:
            if (timer++ >= BURST_FRAMES) changeState(Sprites::STATE_ACTIVE);
            break;
        case Sprites::STATE_ACTIVE: {
            const auto player = Sprites::player;
            // The player must be standing; one who jumps past within reach gets nothing until
            // landing.
            if (!player || player->grounded <= 0) break;
            if (Utils::distanceBetweenPoints(player->x, player->y, x, y) >= GIRAFFE_REACH) break;
            Game::sleep = 2;
            Game::flashScreen(1, 0.1, 1);
            // The player enters the new state facing left and is turned right only afterwards, so
            // the entry code sees -1 and later updates see 1.
            player->facing = -1;
            player->changeState(Sprites::STATE_GOT_GIRAFFE);
            // Here target_vx carries the cake's x position, not a speed. It is set after the state
            // change so that entering the state can't overwrite it.
            player->target_vx = x;
            // Leaving STATE_ACTIVE ends the distance test, so the giraffe is handed over once.
            changeState(Sprites::STATE_ON);
            player->facing = 1;
            break;
        }
        case Sprites::STATE_ON:
            if (timer++ >= TAKEN_FRAMES) changeState(Sprites::STATE_OFF);
            break;
        default:
            break;
    }
}

// Makes one spark per call, so one per update while idle or on the fuse. It needs the skeleton's
// bone for its place; the camera offset turns that into world coordinates. Sparks drift up at 2 to
// 3 units and lie one layer above the cake.
void Tutorialcake::wickSpark() {
    if (!rig) return;
    auto wick = rig->getBonePosition("wick");
    if (!wick) return;
    auto spark = std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = layer + 1,
                                                     .weight = 0,
                                                     .frames = 14,
                                                     .vx = Utils::randomFloat(-1, 1),
                                                     .vy = Utils::randomFloat(-3, -2),
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 1});
    Sprites::add(spark, true, true, wick->x + Map::cameraLeft, wick->y + Map::cameraTop, z);
}

void Tutorialcake::burst() {
    // Half the height above y: with y at 500 and a height of 120, pieces and blast start at 440.
    const Float py = std::ceil(y - height / 2);
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= 6; ++i) {
            auto piece = std::make_shared<Anim>(Anim::Params{.image = "cakeparticles000" + std::to_string(i),
                                                             .fade = 0.005,
                                                             .facing = 1,
                                                             .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                             .alpha = 1,
                                                             .layer = 4,
                                                             .weight = 0.8});
            if (!Sprites::add(piece, true, false, x, py, z)) continue;
            // Drawn in its own statement because C++ doesn't fix the order of two calls within one
            // subtraction. The difference of two equal draws centres on zero, so the pieces
            // scatter evenly to both sides.
            const Int right = Utils::randomInt(7);
            piece->vx = right - Utils::randomInt(7);
            piece->vy = -10 - Utils::randomInt(15);
        }
    }
    // The blast belongs to the main player's team and not to the cake's, with team 3 standing in
    // when there is no player.
    const Int blastTeam = Sprites::player ? static_cast<Int>(Sprites::player->team) : 3;
    Sprites::add(std::make_shared<Explosion>(blastTeam, 0, 0, false), true, true, x, py, z);
}
