#include "levelobjects/ConveyorBelt.h"

#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "world/Sprites.h"

ConveyorBelt::ConveyorBelt() {
    type = Sprites::CONVEYOR_BELT;
    fileName = "ConveyorBelt0001";
    layer = 5;
    width = 90;
    height = 10;
    flags = {2, 1};
    (*properties)["Speed"] = "4";
    (*properties)["Y offset"] = "0";
}

void ConveyorBelt::start() {
    GameObject::start();
    if (const std::string* offset = Linkage::property(*this, "Y offset")) y += parseLeadingInt(*offset).value_or(0);
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 1) facing = -1;
    else if (flag == 2) facing = 1;
    // Read without asking first: an absent key gives no push.
    const std::string* text = Linkage::property(*this, "Speed");
    speed = facing * (text ? Traversal::parseFloat(*text) : 0);
    // The belt image hangs from the bottom of its box, where bodies stand,
    // over the top of the ground tile under it: its top is the walking surface.
    vo = IMAGE_HEIGHT;
}

void ConveyorBelt::update() {
    animTick += 1;
    if (animTick % 3 == 0) frame = (frame + 1) % 3;
    if (!Sprites::player) return;
    for (const auto& o : Sprites::spriteCanBeHit) {
        if (o && Sprites::onGround(o.get()) && Sprites::areColliding(o.get(), this)) o->conveyorX = speed;
    }
}
