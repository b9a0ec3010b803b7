/*
 * Sets up a vine's 40 by 40 handle; its update adds nothing to the base.
 */
#include "levelobjects/VineGrab.h"

#include "levelobjects/Vine.h"

VineGrab::VineGrab(const std::shared_ptr<Vine>& vine) {
    target = vine;
    fileName = "VineGrab";
    alignment = 48;
    width = 40;
    height = 40;
}

void VineGrab::update() { GameObject::update(); }
