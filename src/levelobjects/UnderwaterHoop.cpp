/*
 * Runs a swim-through hoop that bobs, notices a player inside it and answers with linkages, a
 * flash and stars. start settles the orientation and the bobbing phase, and the first update adds
 * the separate back half. The scale belongs either to the reveal easing, while scaleIn is nonzero,
 * or to a spring that settles the pulse set by pass.
 */
#include "levelobjects/UnderwaterHoop.h"

#include <cmath>

#include "app/Game.h"
#include "effects/Anim.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "levelobjects/UnderwaterHoopBack.h"
#include "player/Player.h"
#include "world/Sprites.h"
#include "world/Utils.h"

UnderwaterHoop::UnderwaterHoop() {
    type = Sprites::UNDERWATER_HOOP;
    fileName = "UnderwaterHoopFront0001";
    width = 88;
    height = 88;
    alignment = 48;
    rotation = FLAT;
    // Drawn after the players: the front half passes over the swimmer.
    layer = FRONT_LAYER;
    flags = {2, 4};
    (*properties)["visible[b]"] = "true";
}

void UnderwaterHoop::start() {
    GameObject::start();
    Linkage::applyVisibility(*this, "visible[b]", true, scaleIn);
    // Read before y is raised, so the flag comes from the cell the hoop was placed in.
    if (Traversal::cellFlag(*this) == 4) rotation = Utils::DEGREES_90;
    y -= 40;
    if (rotation == FLAT) ho = 15;
    else vo = 15;
    // A random starting phase from 0 up to 5 keeps several hoops from bobbing in step.
    cos = Utils::randomFloat(0, 1) * 5;
}

void UnderwaterHoop::update() {
    auto self = shared_from_this();
    if (!addedBack) {
        addedBack = true;
        auto back = std::make_shared<UnderwaterHoopBack>(std::static_pointer_cast<UnderwaterHoop>(self));
        Sprites::add(back, true, true, x, y, z);
    }
    if (scaleIn == 0) {
        // After a pass the scale is 1.5; from rest the next step gives speed (-0.5 * 0.2) * 0.8 =
        // -0.08 and scale 1.42.
        scaleSpeed = ((1 - xScale) * 0.2 + scaleSpeed) * 0.8;
        xScale += scaleSpeed;
        yScale = xScale;
    } else {
        Linkage::easeScale(*this, scaleIn);
    }
    // pass sets target, so later updates skip this scan for as long as it stays set.
    if (visible && frame == 0 && !target) {
        const auto players = Player::players;
        for (const auto& p : players)
            if (p && p->visible && Sprites::areColliding(p.get(), this, true)) pass(p);
    }
    // The member cos is the phase in radians. At 0.1 per update one bob takes about 63 updates and
    // spans roughly 10 px from top to bottom.
    y += std::cos(cos) * 0.5;
    cos += 0.1;
    GameObject::update();
}

void UnderwaterHoop::pass(const std::shared_ptr<GameObject>& player) {
    frame = frame == 0 ? 1 : 0;
    // Set before the linkages fire, so that their receivers already find the hoop activated.
    activating = true;
    Linkage::fire(*this, shared_from_this());
    xScale = yScale = 1.5;
    target = player;
    Game::flashScreen(0, 0.2, 0.6);
    for (Int i = 0; i < 5; ++i) {
        const Float rot = Utils::randomFloat(0, Utils::DEGREES_360);
        const Float svx = Utils::randomInt(20) - Utils::randomInt(20);
        const Float svy = -12 - Utils::randomInt(14);
        auto star = std::make_shared<Anim>(Anim::star(rot, layer, 0.02, 0.5, svx, svy));
        if (!Sprites::add(star, true, false, x + Utils::randomFloat(-44, 44), y, z)) continue;
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
}

void UnderwaterHoop::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // A visible hoop ignores triggers and does not pass them on.
    if (!visible) Linkage::hiddenTrigger(*this, scaleIn);
}
