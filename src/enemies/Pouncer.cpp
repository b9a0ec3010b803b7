/*
 * Runs a block that rests, shoots along one axis at a player who lines up with it, and slams into
 * what stops it. Idle counts `timer` down and then asks `watch`, which sets the speed and enters
 * moving; the collision callbacks end the run through `slam`, which goes back to idle. The static
 * list, filled in `start` and thinned in `clear`, lets `clankAgainst` test a blow against the
 * pouncers directly.
 */
#include "enemies/Pouncer.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "enemies/CreatureRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Pouncer>> Pouncer::pouncers;

namespace {
// The static list holds shared pointers and would keep its pouncers alive, so a callback that
// empties it is registered with `LevelStatics`.
const bool registeredPouncer = LevelStatics::add([] { Pouncer::pouncers.clear(); });
}  // namespace

Pouncer::Pouncer() {
    type = Sprites::POUNCER;
    fileName = "pouncer0001";
    layer = 4;
    width = 70;
    height = 70;
    alignment = 48;
    rotation = 0.01;
    damage = 5.0;
    team = Sprites::TEAM_KILL_ALL;
}

void Pouncer::start() {
    GameObject::start();
    // Done here because `shared_from_this` cannot be used in a constructor.
    pouncers.push_back(std::static_pointer_cast<Pouncer>(shared_from_this()));
    y -= height / 2;
    changeState(Sprites::STATE_IDLE);
    if (Tilesheets::game) IMAGE_EYE = Tilesheets::game->getIndex("pouncerEye");
}

void Pouncer::clear() {
    // The base `clear` still uses the object after this, so the list must not be its last owner.
    pouncers.erase(std::remove_if(pouncers.begin(), pouncers.end(),
                                  [this](const auto& pouncer) { return pouncer.get() == this; }),
                   pouncers.end());
    GameObject::clear();
}

Int Pouncer::clankAgainst(const GameObject& blow) {
    Int clanked = 0;
    // A copy: a clank adds sparks to the object table.
    for (const auto& pouncer : std::vector<std::shared_ptr<Pouncer>>(pouncers)) {
        if (!pouncer || pouncer->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!Sprites::areColliding(pouncer.get(), &blow)) continue;
        pouncer->clank();
        ++clanked;
    }
    return clanked;
}

void Pouncer::clank() {
    Audio::playSound(Sounds::ui_denied);
    Anim::clankSparks(*this, SPARKS);
    // Only the scale is set; the springs in `update` bring it back over the next frames.
    xScale = CLANK_X_SCALE;
    yScale = CLANK_Y_SCALE;
}

void Pouncer::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_MOVING) {
        frame = 1;
    } else if (newState == Sprites::STATE_IDLE) {
        timer = REST;
        frame = 0;
        // With the speed at zero, a second collision callback in the same move does not slam
        // again, since both ask for more than 3.
        vx = vy = 0;
    }
}

void Pouncer::update() {
    CreatureRules::spring(xScale, xScaleSpeed, 0.3, 0.9);
    CreatureRules::spring(yScale, yScaleSpeed, 0.3, 0.9);
    vo = CreatureRules::plantedOffset(*this);

    if (state == Sprites::STATE_MOVING) {
        // Leaves a faint, still copy at the position before the move, one layer behind, as a
        // trail.
        CreatureRules::particle({.image = "pouncer0001",
                                .fade = 0.1,
                                .facing = facing,
                                .rotation = rotation,
                                .alpha = 0.3,
                                .layer = layer - 1,
                                .weight = 0,
                                .frames = 0,
                                .vx = 0,
                                .vy = 0,
                                .alignment = 48},
                               x, y, z);
        Sprites::move(this);
    } else if (state == Sprites::STATE_IDLE) {
        // The timer drops on every idle frame, but `watch` is asked only once it has run down,
        // first on the 120th update and then each frame until a player lines up. The run itself
        // begins with the next update.
        if (timer-- <= 1 && watch()) return;
    }
    followWithEyes();
    CreatureRules::hitTouching(*this, {.damage = damage,
                                      .attackType = Sprites::ATTACK_KNOCK_BACK,
                                      .direction = vx < 0 ? 1 : -1,
                                      .anyTeam = true});
    GameObject::update();
}

bool Pouncer::watch() {
    for (const auto& p : Player::players) {
        if (!p || p->team == team || !p->canBeHit || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        // A player's `y` is at the feet, so sight is tested to the middle of the body.
        if (!Map::canSeePoint(x, y, p->x, p->y - p->height / 2)) continue;
        const Float dx = std::abs(x - p->x);
        const Float dy = std::abs(y - p->y);
        // A player 300 pixels across and 50 down sets off a sideways run. At 100 and 100 they are
        // too near, at 300 and 300 not lined up, and neither test passes.
        if (dy < LINE_UP && dx > LINE_UP) {
            vx = p->x > x ? SPEED : -SPEED;
            vy = 0;
            changeState(Sprites::STATE_MOVING);
            return true;
        }
        if (dx < LINE_UP && dy > LINE_UP) {
            vx = 0;
            // The 40 pixels cannot change the sign here, as the two heights are more than 160
            // apart.
            vy = p->y - 40 > y ? SPEED : -SPEED;
            changeState(Sprites::STATE_MOVING);
            return true;
        }
    }
    return false;
}

// The eyes turn toward the first hittable object, or a nearer player. With
// an empty hit list they keep their angle.
void Pouncer::followWithEyes() {
    if (Sprites::spriteCanBeHit.empty()) return;
    std::shared_ptr<GameObject> candidate = Sprites::spriteCanBeHit.front();
    if (!candidate) return;
    auto middle = [](const GameObject& o) { return o.alignment == 48 ? 0.0 : o.height / 2.0; };
    Float best = Utils::distanceBetweenPoints(x, y, candidate->x, candidate->y);
    for (const auto& p : Player::players) {
        if (!p) continue;
        const Float d = Utils::distanceBetweenPoints(x, y, p->x, p->y - middle(*p));
        // Only a strictly nearer player replaces the candidate, so on a tie the earlier one is
        // kept.
        if (d < best) {
            best = d;
            candidate = p;
        }
    }
    eyeRotation = Utils::angleBetweenPoints(x, y, candidate->x, candidate->y - middle(*candidate));
}

// The slam: on screen a flash, a hit-stop and stone debris; always a shake,
// rest, and a snap to the centre of the tile it ended in.
void Pouncer::slam() {
    if (Sprites::onScreen(this) == Sprites::ON_SCREEN) {
        Game::flashScreen(0, 0.05, 0.5);
        Game::sleep = 3;
        // Four rounds over three images give up to twelve pieces; one that could not be made is
        // skipped.
        for (Int round = 0; round < 4; ++round) {
            for (Int i = 1; i <= 3; ++i) {
                const Float rot = Utils::randomFloat(0, Utils::DEGREES_360);
                const Float px = x + Utils::randomFloat(-0.5 * width, 0.5 * width);
                const Float py = y + Utils::randomFloat(-0.5 * height, 0.5 * height);
                auto piece = CreatureRules::particle({.image = "BreakBlockParticle000" + std::to_string(i),
                                                     .fade = 0.02,
                                                     .facing = 1,
                                                     .rotation = rot,
                                                     .alpha = 1,
                                                     .layer = 5,
                                                     .weight = 1.1},
                                                    px, py, z);
                if (!piece) continue;
                // The difference of two random numbers centres on zero, so the pieces scatter to
                // both sides, while each starts upward at 15 or more.
                piece->vx = Utils::randomInt(8) - Utils::randomInt(8);
                piece->vy = -15 - Utils::randomInt(12);
            }
        }
    }
    Game::shakeScreen(5, 0.1);
    changeState(Sprites::STATE_IDLE);
    // Rounds down to the 80-pixel tile and adds half of one: 1234 becomes 15 * 80 + 40 = 1240.
    // `floor` keeps this right below zero too, where -10 gives -40.
    x = std::floor(x / 80) * 80 + 40;
    y = std::floor(y / 80) * 80 + 40;
}

void Pouncer::horizontalCollision(Int direction, bool keepMoving) {
    // A run at speed 10 passes this, a resting block does not. The slam comes first, so the base
    // callback sees the zeroed speed and the snapped position.
    if (std::abs(vx) > 3) slam();
    GameObject::horizontalCollision(direction, keepMoving);
}

void Pouncer::verticalCollision(Int direction) {
    if (std::abs(vy) > 3) slam();
    GameObject::verticalCollision(direction);
}

void Pouncer::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (!visible || !Tilesheets::game || IMAGE_EYE < 0) return;
    // Drawn after the body, so the eyes lie on top, 20 pixels to either side. They take the body's
    // scale and so squash with it.
    for (Float side : {-20.0, 20.0}) {
        Tilesheets::game->draw(IMAGE_EYE, facing * ho + (x + side) - Map::cameraLeft,
                               y - Map::cameraTop + vo + z, alignment, facing < 1, alpha, eyeRotation, xScale,
                               yScale, red, green, blue);
    }
}
