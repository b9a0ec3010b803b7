/*
 * Flips a bumper between two frames when a body or a steered bee touches it, and fires its
 * linkages. Each update first springs or eases the scale, then senses only while no target is held
 * and the timer has run down. The toucher becomes the target, and its leaving restarts the timer.
 * Triggers from other objects use the same toggle, unless dontTrigger says that it has already
 * flipped in this update.
 */
#include "levelobjects/RemoteControlSwitch.h"

#include <algorithm>

#include "levelobjects/Linkage.h"
#include "levelobjects/RemoteControl.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<RemoteControlSwitch>> RemoteControlSwitch::remotecontrolswitches;

namespace {
const bool registeredRemoteControlSwitch =
    LevelStatics::add([] { RemoteControlSwitch::remotecontrolswitches.clear(); });
}  // namespace

RemoteControlSwitch::RemoteControlSwitch() {
    type = Sprites::REMOTE_CONTROL_SWITCH;
    fileName = "remoteBumper0001";
    width = 88;
    height = 88;
    alignment = 48;
    rotation = 0.001;
    (*properties)["visible[b]"] = "true";
}

void RemoteControlSwitch::start() {
    GameObject::start();
    Linkage::applyVisibility(*this, "visible[b]", true, scaleIn);
    remotecontrolswitches.push_back(std::static_pointer_cast<RemoteControlSwitch>(shared_from_this()));
    // The shift comes first because the cell looked up below is worked out from y.
    y -= 40;
    // Blocks its cell from start to clear, visible or not.
    prevTile = Map::getTile(Map::cellAt(Map::xToColumn(x), Map::yToRow(y)));
    Linkage::writeTile(*this, prevTile != 0 ? Map::TILE_INVISIBLE_IN_WATER : Map::TILE_INVISIBLE);
}

void RemoteControlSwitch::toggle() {
    dontTrigger = true;
    frame = frame == 0 ? 1 : 0;
    activating = frame == 1;
}

// Toggling first sets dontTrigger, so a linkage that triggers this bumper back while being fired
// can't undo the flip.
void RemoteControlSwitch::fireBy(const std::shared_ptr<GameObject>& object) {
    toggle();
    Linkage::fire(*this, shared_from_this());
    xScale = yScale = 1.1;
    target = object;
}

void RemoteControlSwitch::sense() {
    bool fired = false;
    Sprites::forEachAsCopied(
        Sprites::spriteCanBeHit,
        [this](const std::shared_ptr<GameObject>& o) {
            return o && o->visible && Sprites::areColliding(o.get(), this, true);
        },
        [this, &fired](const std::shared_ptr<GameObject>& o) {
            fireBy(o);
            fired = true;
            return false;
        });
    // Bees are tried only when no body fired, so a body and a bee touching together don't flip it
    // twice.
    if (fired) return;
    const auto bees = RemoteControl::remotecontrols;
    for (const auto& bee : bees) {
        if (!bee || !bee->visible || !bee->player || !bee->steering()) continue;
        if (Sprites::areColliding(bee.get(), this, true)) fireBy(bee);
    }
}

void RemoteControlSwitch::update() {
    auto self = shared_from_this();
    dontTrigger = false;
    if (scaleIn == 0) {
        // Springs back to full size: after a pop to 1.1 at rest, the first step is (-0.1 * 0.2) *
        // 0.6 = -0.012, giving 1.088.
        scaleSpeed = ((1 - xScale) * 0.2 + scaleSpeed) * 0.6;
        xScale = yScale = xScale + scaleSpeed;
    } else {
        Linkage::easeScale(*this, scaleIn);
    }
    // The timer goes on falling below zero while nothing touches, which still counts as ready.
    if (timer-- <= 1 && !target) sense();
    if (target && !Sprites::areColliding(target.get(), this, true)) {
        timer = REARM_FRAMES;
        target = nullptr;
    }
    GameObject::update();
}

void RemoteControlSwitch::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (!visible) {
        Linkage::hiddenTrigger(*this, scaleIn);
        return;
    }
    if (!dontTrigger) toggle();
}

void RemoteControlSwitch::clear() {
    // Puts back the tile that start found, whatever it was.
    Linkage::writeTile(*this, prevTile);
    auto it = std::find_if(remotecontrolswitches.begin(), remotecontrolswitches.end(),
                           [this](const auto& s) { return s.get() == this; });
    if (it != remotecontrolswitches.end()) remotecontrolswitches.erase(it);
    GameObject::clear();
}
