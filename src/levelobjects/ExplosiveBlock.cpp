/*
 * Runs a crate through a repeating cycle of armed, burning, exploded and armed again. The work of
 * entering a state, such as writing the map tile, setting the timer and showing or hiding the
 * crate, is done in changeState, while update decides when to move on. A separate countdown relays
 * triggers in whatever state the crate is.
 */
#include "levelobjects/ExplosiveBlock.h"

#include <memory>

#include "levelobjects/BreakBlock.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/Traversal.h"
#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

ExplosiveBlock::ExplosiveBlock() {
    type = Sprites::EXPLOSIVE_BLOCK;
    fileName = "ExplosiveBlock0001";
    layer = 5;
    width = 90;
    height = 90;
    alignment = 48;
    rotation = 0.001;
    (*properties)["visible[b]"] = "true";
}

void ExplosiveBlock::start() {
    GameObject::start();
    ho = -2;
    y -= 40;
    Linkage::writeTile(*this, Map::TILE_INVISIBLE);
    changeState(Sprites::STATE_IDLE);
    // The crate is armed first and hidden afterwards, so a missing property leaves it shown.
    // Hiding also undoes the solid tile just written.
    const std::string* shown = Linkage::property(*this, "visible[b]");
    if (shown && !Linkage::isTrue(*shown, true)) changeState(Sprites::STATE_INACTIVE);
}

void ExplosiveBlock::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:  // armed: it grows in and turns into place
            // The tile is written again here because this state is also entered from the exploded
            // and hidden ones, which both open the cell.
            Linkage::writeTile(*this, Map::TILE_INVISIBLE);
            frame = 0;
            visible = true;
            xScale = yScale = 0.01;
            targetScale = 1;
            xScaleSpeed = yScaleSpeed = 0;
            rotation = -Utils::DEGREES_180;
            break;
        case Sprites::STATE_ANTICIPATION:  // the fuse burns
            timer = FUSE_FRAMES;
            frame = 1;
            break;
        case Sprites::STATE_OFF: {  // exploded
            Linkage::writeTile(*this, 0);
            auto blast = std::make_shared<Explosion>(Sprites::TEAM_KILL_ALL, 240, 24, false, false);
            Sprites::add(blast, true, true, x, y, z);
            timer = REFORM_FRAMES;
            visible = false;
            break;
        }
        case Sprites::STATE_INACTIVE:  // hidden
            Linkage::writeTile(*this, 0);
            visible = false;
            break;
        default: break;
    }
}

void ExplosiveBlock::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // A trigger only brings in a hidden crate; it does not light the fuse. The relay has its own
    // timer because the fuse and the re-forming wait share the other one.
    if (state == Sprites::STATE_INACTIVE) changeState(Sprites::STATE_IDLE);
    linkageTimer = RELAY_FRAMES;
}

bool ExplosiveBlock::touched() const {
    // The box test first: it rejects nearly every object, and the class test
    // costs far more.
    const Sprites::Box box(*this, false);
    const auto toucher = [&box](const Sprites::Ptr& o) {
        return box.touches(o.get()) && !dynamic_cast<const BreakBlock*>(o.get());
    };
    // The search returns an index, and one equal to the list's size means that nothing matched.
    if (Sprites::firstHittableTouching(box, 0, toucher) < Sprites::spriteCanBeHit.size()) return true;
    for (const auto& bee : RemoteControl::remotecontrols) {
        if (bee && Sprites::areColliding(bee.get(), this)) return true;
    }
    return false;
}

// Unlike touched, this counts breakable blocks too: one standing in the cell cannot light the
// crate, but it does keep it from re-forming.
bool ExplosiveBlock::cellOccupied() const {
    for (const auto& o : Sprites::spriteCanBeHit) {
        if (o && Sprites::areColliding(o.get(), this)) return true;
    }
    for (const auto& bee : RemoteControl::remotecontrols) {
        if (bee && bee->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Sprites::areColliding(bee.get(), this))
            return true;
    }
    return false;
}

void ExplosiveBlock::spring() {
    // A damped spring: from 0.01 the first step is (0 + 0.99 * 0.1) * 0.8 = 0.0792, giving a scale
    // of 0.0892, and it overshoots 1 before settling. The rotation loses a third each frame, from
    // -180 degrees to -120, then -80.
    xScaleSpeed = (xScaleSpeed + (targetScale - xScale) * 0.1) * 0.8;
    yScaleSpeed = (yScaleSpeed + (targetScale - yScale) * 0.1) * 0.8;
    xScale += xScaleSpeed;
    yScale += yScaleSpeed;
    rotation += (0 - rotation) / 3;
}

void ExplosiveBlock::update() {
    auto self = shared_from_this();
    if (linkageTimer > 0 && --linkageTimer == 0) Linkage::fire(*this, nullptr);
    switch (state) {
        case Sprites::STATE_IDLE:
            if (touched()) changeState(Sprites::STATE_ANTICIPATION);
            spring();
            break;
        case Sprites::STATE_ANTICIPATION: {
            animTimer += 1;
            if (static_cast<Int>(animTimer) % 5 == 0) frame = frame == 0 ? 1 : 0;
            // The spring runs on during the fuse, so a crate touched while still growing in
            // reaches its full size.
            spring();
            const Float svx = Utils::randomFloat(-5, 5);
            const Float svy = Utils::randomFloat(-5, 5);
            Traversal::spark(*this, 5, x, y - 15, svx, svy);
            if (timer-- <= 1) changeState(Sprites::STATE_OFF);
            break;
        }
        case Sprites::STATE_OFF:
            // The timer keeps falling past 1 while the cell is occupied, so the check repeats each
            // frame until the cell is free.
            if (timer-- <= 1 && !cellOccupied()) changeState(Sprites::STATE_IDLE);
            break;
        default: break;
    }
    GameObject::update();
}

void ExplosiveBlock::clear() {
    GameObject::clear();
    Linkage::writeTile(*this, 0);
}
