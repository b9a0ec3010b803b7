/*
 * Steps one skeleton animation at a fixed place on the HUD canvas and becomes FINISHED when it
 * completes; once clear has dropped the skeleton, update and draw do nothing.
 */
#include "ui/NewLocation.h"

#include "app/Main.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"

NewLocation::NewLocation() {
    rig = std::make_shared<Rig>("newareapopup", Sprites::nullSprite, 1.0, "animation", Main::HUD_CANVAS);
    rig->setPosition(Main::STAGE_HCENTRE, 250);
}

NewLocation::~NewLocation() = default;

void NewLocation::update() {
    if (!rig) return;
    rig->step();
    if (rig->animCompleted()) state = FINISHED;
}

void NewLocation::draw(Float, Float, Float) {
    if (rig) rig->draw();
}

void NewLocation::clear() {
    if (rig) rig->clear(true);
    rig = nullptr;
}
