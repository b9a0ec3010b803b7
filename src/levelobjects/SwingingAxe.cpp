/*
 * Swings an axe round a fixed pivot and keeps a separate hit box on its blade. start remembers the
 * cell's tile, sets the angle and the signed speed, adds the blade and then blocks the cell.
 * update eases speed toward targetSpeed, adds it to rotation and puts the blade at the matching
 * point. A trigger leaves speed itself alone, so the reversal plays out over the following
 * updates.
 */
#include "levelobjects/SwingingAxe.h"

#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "world/Impact.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

SwingingAxe::SwingingAxe() {
    type = Sprites::SWINGING_AXE;
    fileName = "axe";
    layer = 2;
    rotation = 0.01;
    imageBottom = true;
    flags = {3, 6, 8, 4, 7, 1, 5};
    team = Sprites::TEAM_KILL_ALL;
    damage = 10;
    (*properties)["Rotation Speed"] = "0.05";
    (*properties)["Clockwise[b]"] = "true";
}

std::shared_ptr<Impact> SwingingAxe::addBlade(GameObject& owner, Float power, Float atX, Float atY) {
    auto blade = std::make_shared<Impact>(Impact::Params{.origin = owner.shared_from_this(),
                                                         .team = owner.team,
                                                         .power = power,
                                                         .attackType = Sprites::ATTACK_KNOCK_BACK,
                                                         .width = BLADE_SIZE,
                                                         .height = BLADE_SIZE,
                                                         .facing = owner.facing,
                                                         .timer = -1,
                                                         .alignment = 48,
                                                         .continuous = true});
    Sprites::add(blade, true, true, atX, atY, owner.z);
    return blade;
}

void SwingingAxe::moveBlade(Impact& blade, Float pivotX, Float pivotY, Float angle) {
    // A quarter turn is taken off because angle 0 means up: 0 gives (0, -80) from the pivot, 90
    // degrees gives (80, 0).
    blade.x = pivotX + std::cos(angle - Utils::DEGREES_90) * BLADE_REACH;
    blade.y = pivotY + std::sin(angle - Utils::DEGREES_90) * BLADE_REACH;
}

void SwingingAxe::start() {
    // No base start: the axe keeps its placement y and joins no hit list.
    y -= 40;
    // Read before blockCell changes the cell, since clear writes this value back.
    prevTile = Linkage::tileFound(*this);
    // An unknown flag leaves the constructor's 0.01, almost upright.
    switch (Traversal::cellFlag(*this)) {
        case 1: rotation = Utils::DEGREES_270; break;
        case 2: rotation = Utils::DEGREES_90; break;
        case 3: rotation = 0.001; break;
        case 4: rotation = Utils::DEGREES_180; break;
        case 5: rotation = Utils::DEGREES_315; break;
        case 6: rotation = Utils::DEGREES_45; break;
        case 7: rotation = Utils::DEGREES_225; break;
        case 8: rotation = Utils::DEGREES_135; break;
        default: break;
    }
    if (const std::string* clockwise = Linkage::property(*this, "Clockwise[b]"))
        dir = Linkage::isTrue(*clockwise, false) ? 1 : -1;
    // Both start equal, so the axe turns at full speed at once; anticlockwise at 0.05 gives -0.05.
    speed = targetSpeed = dir * Traversal::floatProperty(*this, "Rotation Speed", 0.05);
    impact = addBlade(*this, damage, x - 9999, y - 9999);
    if (Tilesheets::game) IMAGE_SCREW = Tilesheets::game->getIndex("axeBlock");
    Linkage::blockCell(*this, prevTile);
}

void SwingingAxe::update() {
    // Each update closes a seventh of the gap. Reversed at 0.05, the speed goes 0.036, 0.024,
    // 0.013, 0.004 and turns negative on the fifth update.
    speed += (targetSpeed - speed) / 7;
    rotation += speed;
    // draw places the screw at the same y + vo, so blade and screw share one pivot.
    if (impact) moveBlade(*impact, x, y + vo, rotation);
    if (rotation == 0) rotation = 0.01;
    blockRotation += (0.0001 - blockRotation) / 7;
}

void SwingingAxe::linkageTrigger(const std::shared_ptr<GameObject>&) {
    dir = -dir;
    targetSpeed = dir * std::abs(targetSpeed);
    // Sets the screw half a turn back against the new direction, so that easing to about zero
    // makes it rotate the way the axe now goes.
    blockRotation = -dir * Utils::DEGREES_180;
}

void SwingingAxe::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (!Tilesheets::game || IMAGE_SCREW < 0) return;
    Tilesheets::game->draw(IMAGE_SCREW, x - Map::cameraLeft, y - Map::cameraTop + vo, 48, false, 1, blockRotation, 1,
                           1, r, g, b);
}

void SwingingAxe::clear() {
    GameObject::clear();
    Linkage::writeTile(*this, prevTile);
    impact = nullptr;
}
