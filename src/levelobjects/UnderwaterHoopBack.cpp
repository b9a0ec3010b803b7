/*
 * Takes the hoop's rotation once, at construction, to choose which of two offsets becomes -20;
 * after that, update mirrors the hoop while target is set.
 */
#include "levelobjects/UnderwaterHoopBack.h"

#include "levelobjects/UnderwaterHoop.h"

UnderwaterHoopBack::UnderwaterHoopBack(const std::shared_ptr<UnderwaterHoop>& hoop) {
    fileName = "UnderwaterHoopBack";
    alignment = 48;
    target = hoop;
    rotation = hoop->rotation;
    if (rotation == UnderwaterHoop::FLAT) ho = -20;
    else vo = -20;
}

void UnderwaterHoopBack::update() {
    GameObject::update();
    if (!target) return;
    xScale = target->xScale;
    yScale = target->yScale;
    y = target->y;
    visible = target->visible;
}
