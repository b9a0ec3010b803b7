/*
 * Switches a map cell between solid and passable and animates the block that fills it. Triggers
 * and start go through changeState, which calls openDoor or closeDoor; these write the tile at
 * once and only set up the animation that update then plays. The value of frame picks that
 * animation: 0 is the closing spring, 1 the opening pop.
 */
#include "levelobjects/Door.h"

#include <cmath>
#include <numbers>

#include "levelobjects/BreakBlock.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/Saw.h"
#include "world/Map.h"
#include "world/Sprites.h"

Door::Door() {
    type = Sprites::DOOR;
    fileName = "door0001";
    width = 80;
    height = 80;
    alignment = 48;
    rotation = 0.01;
    layer = 4;
    editorShowBox = true;
    (*properties)["startClosed[b]"] = "true";
}

void Door::start() {
    GameObject::start();
    rotation = 0.01;
    y -= height / 2;
    // The tile must be read before the first changeState, since closing overwrites the cell and
    // opening writes this value back.
    prevTile = Linkage::tileFound(*this);
    // Read without asking first: an absent key places the door open.
    const std::string* closed = Linkage::property(*this, "startClosed[b]");
    if (closed && Linkage::isTrue(*closed, true)) {
        changeState(Sprites::STATE_ON);
    } else {
        visible = false;
        changeState(Sprites::STATE_OFF);
    }
}

void Door::changeState(Int newState, bool extra) {
    GameObject::changeState(newState, extra);
    if (newState == Sprites::STATE_OFF) openDoor();
    else if (newState == Sprites::STATE_ON) closeDoor();
}

void Door::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // Only a closed door opens. A trigger that comes while the door is already waiting leaves it
    // waiting and just restarts the relay countdown.
    changeState(state == Sprites::STATE_ON ? Sprites::STATE_OFF : Sprites::STATE_ANTICIPATION);
    timer = RELAY_FRAMES;
}

void Door::openDoor() {
    Linkage::writeTile(*this, prevTile);
    frame = 1;
    targetScale = 0.1;
    xScaleSpeed = 0.07;
    xScale = yScale = 1;
}

void Door::closeDoor() {
    rotation = -std::numbers::pi;
    visible = true;
    xScale = yScale = 0.01;
    targetScale = 1;
    yScaleSpeed = xScaleSpeed = 0;
    Linkage::blockCell(*this, prevTile);
    frame = 0;
}

// The speed starts at 0.07 and loses 0.01 a frame, so the scale rises from 1 to 1.28, is back at 1
// after 15 frames and hides the door on the 23rd, at 0.08.
void Door::openingAnimation() {
    if (frame != 1 || !visible) return;
    yScale += xScaleSpeed;
    xScale = yScale;
    xScaleSpeed -= 0.01;
    if (yScale < 0.2) visible = false;
    if (yScale < 1) rotation += 0.3;
}

bool Door::doorwayBlocked() const {
    for (const auto& o : Sprites::spriteCanBeHit) {
        // A breakable block in the doorway does not hold the door open.
        if (!o || o->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || dynamic_cast<BreakBlock*>(o.get())) continue;
        if (Sprites::areColliding(o.get(), this)) return true;
    }
    for (const auto& bee : RemoteControl::remotecontrols) {
        if (bee && bee->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Sprites::areColliding(bee.get(), this))
            return true;
    }
    return false;
}

bool Door::sawInDoorway() const {
    for (const auto& saw : Saw::saws) {
        if (saw && saw->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && Sprites::areColliding(saw.get(), this))
            return true;
    }
    return false;
}

void Door::update() {
    auto self = shared_from_this();
    GameObject::update();
    if (state == Sprites::STATE_ANTICIPATION) {
        // A door told to close soon after opening still finishes its pop here while it waits.
        openingAnimation();
        const bool blocked = doorwayBlocked();
        if (!sawInDoorway() && !blocked) changeState(Sprites::STATE_ON);
    } else {
        Linkage::countDownRelay(*this);
        openingAnimation();
        if (frame == 0) {
            xScaleSpeed = (xScaleSpeed + (targetScale - xScale) * 0.1) * 0.8;
            xScale += xScaleSpeed;
            yScaleSpeed = (yScaleSpeed + (targetScale - yScale) * 0.1) * 0.8;
            yScale += yScaleSpeed;
            rotation += (0 - rotation) / 3;
        }
    }
    if (rotation == 0) rotation = 0.01;
}

void Door::clear() {
    GameObject::clear();
    // Gives the cell its starting tile back; otherwise a door removed while closed would leave a
    // solid cell behind.
    openDoor();
}
