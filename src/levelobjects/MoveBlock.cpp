/*
 * Runs a block through a loop of three states, STATE_OFF to STATE_IDLE to STATE_MOVING and back,
 * one step per update. changeState loads the counters for the state it enters, and the matching
 * update function counts them and decides when to leave. The first update builds the list of
 * positions that the hop, the smoke and the drawing all index through position. The cell under the
 * block is marked on entering STATE_IDLE and gets prevTile back just before x and y move on.
 */
#include "levelobjects/MoveBlock.h"

#include <memory>

#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/Saw.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

MoveBlock::MoveBlock() {
    type = Sprites::MOVE_BLOCK;
    fileName = "timeBlock";
    layer = 3;
    width = 90;
    height = 90;
    alignment = 48;
    rotation = 0.001;
    alwaysOnScreen = true;
    (*properties)["Initial Interval"] = "0";
    (*properties)["Interval"] = "180";
    (*properties)["Return Interval"] = "180";
}

void MoveBlock::start() {
    GameObject::start();
    // The lift comes before the cell lookup, so prevTile is read from the lifted place, which
    // getLinkages also stores as the first position.
    y -= 40;
    const Int column = Map::xToColumn(x), row = Map::yToRow(y);
    prevTile = Map::tileOnMap(column, row) ? Map::getTile(Map::cellAt(column, row)) : 0;
    // Read without asking first: an absent key gives 0.
    interval = timer = Linkage::intProperty(*this, "Interval", 0);
    initialInterval = Linkage::intProperty(*this, "Initial Interval", initialInterval);
    // Falls back to the interval read just above, so the order of these reads matters.
    returnInterval = Linkage::intProperty(*this, "Return Interval", interval);
    changeState(Sprites::STATE_OFF);
}

void MoveBlock::getLinkages() {
    // Set before the early return, so a block without linkages tries once; its positions stay
    // empty, and update and draw then do nothing.
    getLink = true;
    if (linkages.empty()) return;
    // The block's own place goes in first, so that position 0 is where it already stands.
    positions = {{x, y}};
    for (const auto& link : linkages) {
        if (!link) continue;
        link->visible = false;
        positions.push_back({link->x, link->y});
    }
}

void MoveBlock::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:
            rotation = -Utils::DEGREES_180;
            xScale = yScale = scale = 0.01;
            blockCell();
            // The phase flips per stay, not per position. With intervals of 180 and 60 and three
            // positions, the first lap stays 180, 60, 180 and the second 60, 180, 60.
            timer = intervalPhase == 0 ? interval : returnInterval;
            intervalPhase = intervalPhase == 0 ? 1 : 0;
            wait = 0;
            break;
        case Sprites::STATE_MOVING:
            animTick = 0;
            // wait is left alone here, unlike in the other two states, because updateWarning
            // carries on the count begun while resting.
            timer = WARNING_FRAMES;
            break;
        case Sprites::STATE_OFF:
            wait = 0;
            scaleOut = 1.0;
            ScaleOutSpeed = 0.07;
            rotation = -Utils::DEGREES_180;
            xScale = yScale = scale = 0.01;
            break;
        default: break;
    }
}

void MoveBlock::update() {
    if (!getLink) getLinkages();
    if (positions.empty()) return;
    animTick += 1;
    if (animTick % 10 == 0) showNext = !showNext;
    const Int before = initialInterval;
    initialInterval -= 1;
    // An initial interval of 3 skips two updates and starts the states on the third, when the
    // counter reaches 0 and draw also begins to show the block. 0 and 1 both start at once.
    if (before >= 2) return;
    switch (state) {
        case Sprites::STATE_OFF: updateMaterialising(); break;
        case Sprites::STATE_IDLE: updateResting(); break;
        case Sprites::STATE_MOVING: updateWarning(); break;
        default: break;
    }
    // The speed drops before it is added, so the copy left behind swells before it shrinks: 1.06,
    // 1.11, up to 1.21, then down past 0 on about the 23rd update after STATE_OFF begins.
    ScaleOutSpeed -= 0.01;
    scaleOut += ScaleOutSpeed;
    GameObject::update();
}

void MoveBlock::updateMaterialising() {
    const Int before = wait;
    wait += 1;
    if (wait == 10) smokePuff(previousPosition(), layer - 1);
    // The earliest change is on the 16th update. An occupied cell only postpones it: the test runs
    // again each update until the cell is free.
    if (before >= APPEAR_FRAMES && !cellBlocked()) changeState(Sprites::STATE_IDLE);
}

void MoveBlock::updateResting() {
    spring();
    wait += 1;
    if (wait == APPEAR_FRAMES) smokePuff({x, y}, layer);
    const Int before = timer;
    timer -= 1;
    // A timer of 180 gives 180 updates of rest; 0 or 1 leaves on the first.
    if (before <= 1) changeState(Sprites::STATE_MOVING);
}

void MoveBlock::updateWarning() {
    const Int before = wait;
    wait += 1;
    if (before >= APPEAR_FRAMES) spring();
    // Only when the stay was shorter than 20 frames.
    if (wait == APPEAR_FRAMES) blockCell();
    // These equality tests fire only if the count was still below them when the warning began.
    // After a stay of 5 updates, wait passes 10, 15 and 20 here; after 180 it passes none of them.
    if (wait == 10) smokePuff(previousPosition(), layer - 1);
    if (wait == 20) smokePuff({x, y}, layer);
    const Int left = timer;
    timer -= 1;
    if (left > 1) return;
    // Must come before x and y change, because writeTile finds the cell from the object's present
    // place. Afterwards it would restore the wrong cell and leave the old one blocked.
    writeCell(prevTile);
    position = position + 1 < static_cast<Int>(positions.size()) ? position + 1 : 0;
    x = positions[static_cast<std::size_t>(position)].x;
    y = positions[static_cast<std::size_t>(position)].y;
    changeState(Sprites::STATE_OFF);
}

void MoveBlock::spring() {
    // A damped spring: the pull towards 1 builds up speed and a fifth is lost per step, so the
    // scale overshoots 1 a little before it settles. The rotation just closes a third of its gap
    // to 0 each time.
    scaleSpeed = ((1 - scale) * 0.1 + scaleSpeed) * 0.8;
    scale += scaleSpeed;
    xScale = yScale = scale;
    rotation += (0 - rotation) / 3;
}

bool MoveBlock::cellBlocked() const {
    // The block leaves itself out of this list, since it would otherwise count as its own
    // obstacle. Objects about to be cleared do not hold it up.
    for (const auto& o : Sprites::spriteCanBeHit)
        if (o && o.get() != this && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Sprites::areColliding(o.get(), this))
            return true;
    for (const auto& bee : RemoteControl::remotecontrols)
        if (bee && bee->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Sprites::areColliding(bee.get(), this))
            return true;
    for (const auto& saw : Saw::saws)
        if (saw && saw->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Sprites::areColliding(saw.get(), this))
            return true;
    return false;
}

void MoveBlock::blockCell() { writeCell(prevTile != 0 ? Map::TILE_INVISIBLE_IN_WATER : Map::TILE_INVISIBLE); }

// Off the grid writeTile does nothing, so a block placed there still runs its cycle but marks no
// cell.
void MoveBlock::writeCell(Int tile) { Linkage::writeTile(*this, tile); }

void MoveBlock::smokePuff(const FloatPoint& at, Int puffLayer) {
    auto smoke = std::make_shared<Anim>(Anim::Params{.image = "BreakBlockSmoke0001",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = puffLayer,
                                                     .weight = 0,
                                                     .frames = 11,
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = false,
                                                     .scale = 1,
                                                     .frameRate = 2});
    Sprites::add(smoke, true, true, at.x, at.y, z);
}

const FloatPoint& MoveBlock::previousPosition() const {
    const auto n = positions.size();
    // Position 0 wraps to the last entry. positions must not be empty, or n - 1 would wrap round;
    // update and draw return early in that case.
    return positions[position == 0 ? n - 1 : static_cast<std::size_t>(position - 1)];
}

const FloatPoint& MoveBlock::nextPosition() const {
    const auto n = positions.size();
    // With a single position this gives the block's own place.
    return positions[(static_cast<std::size_t>(position) + 1) % n];
}

void MoveBlock::clear() {
    // With the list empty, draw shows nothing more and update stops early once the linkages have
    // been read.
    positions.clear();
    GameObject::clear();
    writeCell(prevTile);
}

// Takes place, alpha, rotation and scale as arguments, so the ghost and the shrinking copy can be
// drawn away from the block's own x and y.
void MoveBlock::drawAt(Float px, Float py, Float drawAlpha, Float drawRotation, Float sx, Float sy) {
    const auto& pack = Tilesheets::game;
    if (!pack || image < 0) return;
    pack->draw(image + frame, px + facing * ho - Map::cameraLeft, py - Map::cameraTop + vo + z, alignment, facing <= 0,
               drawAlpha, drawRotation, sx, sy, red, green, blue);
}

void MoveBlock::draw(Float r, Float g, Float b) {
    if (initialInterval > 0 || positions.empty()) return;
    if (state == Sprites::STATE_MOVING) {
        auto jitter = [] { return Utils::randomFloat(-2, 2); };
        // showNext flips every 10 updates: for one stretch the ghost and the block are both drawn
        // at half alpha, for the next the block alone at its own alpha. Fresh jitter at each draw
        // makes them tremble by up to 2 pixels.
        if (showNext) {
            const FloatPoint& next = nextPosition();
            const Float nx = next.x + jitter(), ny = next.y + jitter();
            drawAt(nx, ny, 0.5, rotation, xScale, yScale);
            const Float ox = x + jitter(), oy = y + jitter();
            drawAt(ox, oy, 0.5, rotation, xScale, yScale);
        } else {
            const Float ox = x + jitter(), oy = y + jitter();
            drawAt(ox, oy, alpha, rotation, xScale, yScale);
        }
        return;
    }
    if (scaleOut > 0) {
        const FloatPoint& prev = previousPosition();
        drawAt(prev.x, prev.y, alpha, ScaleOutSpeed * 10 + 0.01, scaleOut, scaleOut);
    }
    // Only STATE_IDLE gets this far with a picture to show; it appears one update after the smoke
    // puff that updateResting sets off at APPEAR_FRAMES.
    if (wait >= APPEAR_FRAMES + 1 && state != Sprites::STATE_OFF) GameObject::draw(r, g, b);
}
