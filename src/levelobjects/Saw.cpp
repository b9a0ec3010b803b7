/*
 * Moves a spinning blade in straight lines, with a quarter turn at each collision, until it
 * shatters on a victim or shrinks away after a trigger. start takes the first direction from the
 * cell flag; from then on angle is the source, and vx and vy are recomputed from it. In each
 * update the move comes before the cut, so contact is tested at the new position.
 */
#include "levelobjects/Saw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/Anim.h"
#include "enemies/ranged/Critter_Dove.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/BreakBlock.h"
#include "levelobjects/Traversal.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Saw>> Saw::saws;

namespace {
// The constant exists only to run this registration at program start, which gives LevelStatics the
// means to empty the list.
const bool registeredSaw = LevelStatics::add([] { Saw::saws.clear(); });
}  // namespace

Saw::Saw() {
    type = Sprites::SAW;
    fileName = "sawRotate0001";
    layer = 4;
    width = 70;
    height = 70;
    alignment = 48;
    team = Sprites::TEAM_KILL_ALL;
    damage = 10;
    vo = -40;
    flags = {2, 3, 4, 1};
    (*properties)["Speed"] = "3";
}

void Saw::start() {
    GameObject::start();
    saws.push_back(std::static_pointer_cast<Saw>(shared_from_this()));
    // Replaces the constructor's -40, as the position itself is raised by 40 instead.
    vo = 0;
    y -= 40;
    speed = Traversal::floatProperty(*this, "Speed", speed);
    // Flag 2 has no case of its own and travels right, like any unknown flag.
    switch (Traversal::cellFlag(*this)) {
        case 1: angle = Utils::DEGREES_180; break;
        case 3: angle = Utils::DEGREES_270; break;
        case 4: angle = Utils::DEGREES_90; break;
        default: angle = 0; break;
    }
    vx = std::cos(angle) * speed;
    vy = std::sin(angle) * speed;
    if (Tilesheets::game) IMAGE_MIDDLE = Tilesheets::game->getIndex("sawMiddle0001");
    frame = Utils::randomInt(2);
}

bool Saw::boxedIn() const {
    const Int column = Map::xToColumn(x), row = Map::yToRow(y);
    if (angle == 0 || angle == Utils::DEGREES_180) return Map::solid(column - 1, row) && Map::solid(column + 1, row);
    if (angle == Utils::DEGREES_90 || angle == Utils::DEGREES_270)
        return Map::solid(column, row - 1) && Map::solid(column, row + 1);
    return false;
}

void Saw::update() {
    auto self = shared_from_this();
    rotation += facing * 0.2;
    if (rotation == 0) rotation = 0.01;
    // A boxed-in blade goes on spinning on the spot but skips everything below, moving and cutting
    // included.
    if (boxedIn()) return;

    if (killMe) {
        // From scale 1 and speed 0.07 the saw swells to 1.28 in seven updates, then shrinks faster
        // and faster and drops below 0.2 on the 23rd.
        yScale += scaleSpeed;
        xScale = yScale;
        scaleSpeed -= 0.01;
        if (yScale < 0.2) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    } else {
        Sprites::move(this);
        cut();
    }
    GameObject::update();
}

void Saw::cut() {
    // A saw already marked for clearing cuts nothing, even if the move just before marked it.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    target = Sprites::collideWithEnemy(this, true);
    if (!target || target == Sprites::nullSprite) return;
    auto victim = target;
    victim->hit(10, Sprites::ATTACK_NORMAL, shared_from_this());
    if (!dynamic_cast<BreakBlock*>(victim.get()) && !dynamic_cast<Critter_Dove*>(victim.get())) die();
}

void Saw::turn() {
    // With y growing downward, adding 90 degrees turns clockwise: at speed 3, a velocity of (3, 0)
    // becomes (0, 3), then (-3, 0).
    angle += Utils::DEGREES_90;
    vx = std::cos(angle) * speed;
    vy = std::sin(angle) * speed;
}

void Saw::horizontalCollision(Int, bool) {
    // Only horizontal collisions reverse the spin; vertical ones just turn the course.
    facing = -facing;
    turn();
}

void Saw::verticalCollision(Int) { turn(); }

void Saw::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::die();
    for (Int i = 1; i <= 7; ++i) {
        auto piece = std::make_shared<Anim>(Anim::Params{.image = "sawBrokenParticles000" + std::to_string(i),
                                                         .fade = 0.02,
                                                         .facing = 1,
                                                         .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                         .alpha = 1,
                                                         .layer = layer,
                                                         .weight = 1.1,
                                                         .frames = 0,
                                                         .vx = static_cast<Float>(Utils::randomInt(10) - Utils::randomInt(10)),
                                                         .vy = static_cast<Float>(-10 - Utils::randomInt(12))});
        const Float px = x + Utils::randomFloat(-width / 2.0, width / 2.0);
        const Float py = y + Utils::randomFloat(-height / 2.0, height / 2.0);
        Sprites::add(piece, true, false, px, py, z);
    }
}

void Saw::linkageTrigger(const std::shared_ptr<GameObject>&) {
    killMe = true;
    scaleSpeed = 0.07;
}

void Saw::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (!visible || !Tilesheets::game || IMAGE_MIDDLE < 0) return;
    // The middle is drawn over the blade at a fixed angle, so it stays still while the blade
    // spins, but it follows the scale as the saw shrinks.
    Tilesheets::game->draw(IMAGE_MIDDLE + frame, x - Map::cameraLeft, y - Map::cameraTop, 48, false, 1, 0.01, xScale,
                           yScale, 1, 1, 1);
}

void Saw::clear() {
    auto it = std::find_if(saws.begin(), saws.end(), [this](const auto& s) { return s.get() == this; });
    if (it != saws.end()) saws.erase(it);
    GameObject::clear();
}
